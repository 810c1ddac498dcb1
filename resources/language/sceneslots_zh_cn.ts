<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ReadWriteOptionBox</name>
    <message>
        <source>Dsp disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save scene %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save current configuration !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving ... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read scene %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete scene %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete sence %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete sence %1 successfully !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete sence %1 failed !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadWriteOptionBox_Style20</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
