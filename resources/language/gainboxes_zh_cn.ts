<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GainConfigPanel_Style20</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>PHASE</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>MUTE</source>
        <translation>静音</translation>
    </message>
</context>
<context>
    <name>VolumeBox</name>
    <message>
        <source>IN VOL</source>
        <translation>主音量</translation>
    </message>
    <message>
        <source>OUT VOL</source>
        <translation>输出音量</translation>
    </message>
</context>
</TS>
