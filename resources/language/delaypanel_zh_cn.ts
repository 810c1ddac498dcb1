<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DelayGroup</name>
    <message>
        <source> GP 0%1</source>
        <translation> 组0%1</translation>
    </message>
</context>
<context>
    <name>DelaySlider</name>
    <message>
        <source>DELAY</source>
        <translation>延时</translation>
    </message>
</context>
<context>
    <name>DelaySpinBox</name>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
</context>
<context>
    <name>OutputChnBtn</name>
    <message>
        <source>CH.</source>
        <translation>CH.</translation>
    </message>
</context>
<context>
    <name>PhaseBtn</name>
    <message>
        <source>PHASE</source>
        <translation>相位</translation>
    </message>
</context>
</TS>
