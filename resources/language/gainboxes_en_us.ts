<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>GainConfigPanel_Style20</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>PHASE</source>
        <translation>PHASE</translation>
    </message>
    <message>
        <source>MUTE</source>
        <translation>MUTE</translation>
    </message>
</context>
<context>
    <name>VolumeBox</name>
    <message>
        <source>IN VOL</source>
        <translation>MAIN VOL</translation>
    </message>
    <message>
        <source>OUT VOL</source>
        <translation>OUT VOL</translation>
    </message>
</context>
</TS>
