<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>HomePage_Style20</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>OutputConfigBox</name>
    <message>
        <source>CH%1</source>
        <translation>CH%1</translation>
    </message>
    <message>
        <source>CH0%1</source>
        <translation>CH0%1</translation>
    </message>
    <message>
        <source>SW CONTROL</source>
        <translation>SW CONTROL</translation>
    </message>
</context>
</TS>
