<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DelayGroupPage</name>
    <message>
        <source>GROUP %1</source>
        <translation>组%1</translation>
    </message>
    <message>
        <source>STEREO LINK</source>
        <translation>立体声联动</translation>
    </message>
</context>
</TS>
