<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HomePage_Style20</name>
    <message>
        <source>Frame</source>
        <translation>框架</translation>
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
        <translation>超低音</translation>
    </message>
    <message>
        <source>NOTUSED</source>
        <translation>空</translation>
    </message>
    <message>
        <source>FL FULL</source>
        <translation>前左全频</translation>
    </message>
    <message>
        <source>FR FULL</source>
        <translation>前右全频</translation>
    </message>
    <message>
        <source>FL TW</source>
        <translation>前左高音</translation>
    </message>
    <message>
        <source>FR TW</source>
        <translation>前右高音</translation>
    </message>
    <message>
        <source>FL MR</source>
        <translation>前左中音</translation>
    </message>
    <message>
        <source>FR MR</source>
        <translation>前右中音</translation>
    </message>
    <message>
        <source>FL WF</source>
        <translation>前左低音</translation>
    </message>
    <message>
        <source>FR WF</source>
        <translation>前右低音</translation>
    </message>
    <message>
        <source>CENTER2</source>
        <translation>中置2</translation>
    </message>
    <message>
        <source>CENTER1</source>
        <translation>中置1</translation>
    </message>
    <message>
        <source>RL TW</source>
        <translation>后左高音</translation>
    </message>
    <message>
        <source>RR TW</source>
        <translation>后右高音</translation>
    </message>
    <message>
        <source>RL MR</source>
        <translation>后左中音</translation>
    </message>
    <message>
        <source>RR MR</source>
        <translation>后右中音</translation>
    </message>
    <message>
        <source>RL WF</source>
        <translation>后左低音</translation>
    </message>
    <message>
        <source>RR WF</source>
        <translation>后右低音</translation>
    </message>
    <message>
        <source>SUB1</source>
        <translation>超低音1</translation>
    </message>
    <message>
        <source>SUB2</source>
        <translation>超低音2</translation>
    </message>
    <message>
        <source>RL FULL</source>
        <translation>后左全频</translation>
    </message>
    <message>
        <source>RR FULL</source>
        <translation>后右全频</translation>
    </message>
</context>
</TS>
