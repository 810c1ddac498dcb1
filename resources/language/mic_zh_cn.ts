<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MicConfPanel</name>
    <message>
        <source>Mic Volume</source>
        <translation>麦克风音量</translation>
    </message>
    <message>
        <source>Echo Volume</source>
        <translation>混响音量</translation>
    </message>
    <message>
        <source>Treble Volume</source>
        <translation>高音音量</translation>
    </message>
    <message>
        <source>Bass Volume</source>
        <translation>低音音量</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
</context>
<context>
    <name>MicEQPanel</name>
    <message>
        <source>MIC EQ</source>
        <translation>麦克风均衡</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>GAIN</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>QS</source>
        <translation>Q值</translation>
    </message>
</context>
</TS>
