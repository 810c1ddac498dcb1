<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>InputCfgBox</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputCfgTitle</name>
    <message>
        <source>HIGH IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>LOW IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BT IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPDIF IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSD IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTG IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MixConfigPanel</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>MIX</translation>
    </message>
    <message>
        <source>MAIN INPUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIPDIF IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSD IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BT IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOW</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
