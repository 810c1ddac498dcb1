<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DevSourceSelector</name>
    <message>
        <source>HIGH-IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOW-IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPDIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTG</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubMixPanel</name>
    <message>
        <source>HIGH-IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOW-IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPDIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIX SOURCE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>80%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
