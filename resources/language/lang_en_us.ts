<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MsgBox</name>
    <message>
        <source>Notice</source>
        <translation>NOTICE</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Notice</source>
        <translation>NOTICE</translation>
    </message>
</context>
</TS>
