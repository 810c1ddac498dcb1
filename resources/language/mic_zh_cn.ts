<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MicConfPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treble Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MicEQPanel</name>
    <message>
        <source>MIC EQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GAIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
