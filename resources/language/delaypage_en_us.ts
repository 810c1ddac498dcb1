<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DelayGroupPage</name>
    <message>
        <source>GROUP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STEREO LINK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
