<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ReadWriteOptionBox</name>
    <message>
        <source>Dsp disconnect</source>
        <translation>DSP未连接</translation>
    </message>
    <message>
        <source>Save scene %1?</source>
        <translation>保存到场景%1？</translation>
    </message>
    <message>
        <source>Failed to save current configuration !</source>
        <translation>保存当前配置失败！</translation>
    </message>
    <message>
        <source>Saving ... %1%</source>
        <translation>正在保存... %1%</translation>
    </message>
    <message>
        <source>Read scene %1?</source>
        <translation>读取场景%1？</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>Delete scene %1?</source>
        <translation>删除场景%1？</translation>
    </message>
    <message>
        <source>Delete sence %1 ...</source>
        <translation>正在删除场景%1...</translation>
    </message>
    <message>
        <source>Delete sence %1 successfully !</source>
        <translation>删除场景%1成功！</translation>
    </message>
    <message>
        <source>Delete sence %1 failed !</source>
        <translation>删除场景%1失败！</translation>
    </message>
</context>
<context>
    <name>ReadWriteOptionBox_Style20</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
    </message>
    <message>
        <source>POS</source>
        <translation>POS</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
</TS>
