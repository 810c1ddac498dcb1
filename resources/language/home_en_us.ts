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
    <message>
        <source>NOTUSED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FL FULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FR FULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FL TW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FR TW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FL MR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FR MR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FL WF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FR WF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CENTER2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CENTER1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL TW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RR TW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL MR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RR MR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL WF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RR WF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUB1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUB2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL FULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RR FULL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
