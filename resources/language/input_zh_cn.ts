<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>InputCfgBox</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
</context>
<context>
    <name>InputCfgTitle</name>
    <message>
        <source>HIGH IN</source>
        <translation>高输入</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>LOW IN</source>
        <translation>低输入</translation>
    </message>
    <message>
        <source>BT IN</source>
        <translation>BT输入</translation>
    </message>
    <message>
        <source>SPDIF IN</source>
        <translation>SPDIF输入</translation>
    </message>
    <message>
        <source>USB IN</source>
        <translation>USB输入</translation>
    </message>
    <message>
        <source>DSD IN</source>
        <translation>DSD输入</translation>
    </message>
    <message>
        <source>OTG IN</source>
        <translation>OTG输入</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>MixConfigPanel</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>混音</translation>
    </message>
    <message>
        <source>MAIN INPUT</source>
        <translation>主输入</translation>
    </message>
    <message>
        <source>SIPDIF IN</source>
        <translation>SPDIF输入</translation>
    </message>
    <message>
        <source>DSD IN</source>
        <translation>DSD输入</translation>
    </message>
    <message>
        <source>BT IN</source>
        <translation>BT输入</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Rex</source>
        <translation>混响</translation>
    </message>
    <message>
        <source>HI</source>
        <translation>高</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>低</translation>
    </message>
</context>
</TS>
