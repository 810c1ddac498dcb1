<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ChnTypeCfgMenu</name>
    <message>
        <source>NOTUSED</source>
        <translation>NOTUSED</translation>
    </message>
    <message>
        <source>FL FULL</source>
        <translation>FL FULL</translation>
    </message>
    <message>
        <source>FR FULL</source>
        <translation>FR FULL</translation>
    </message>
    <message>
        <source>FL TW</source>
        <translation>FL TW</translation>
    </message>
    <message>
        <source>FR TW</source>
        <translation>FR TW</translation>
    </message>
    <message>
        <source>FL MR</source>
        <translation>FL MR</translation>
    </message>
    <message>
        <source>FR MR</source>
        <translation>FR MR</translation>
    </message>
    <message>
        <source>FL WF</source>
        <translation>FL WF</translation>
    </message>
    <message>
        <source>FR WF</source>
        <translation>FR WF</translation>
    </message>
    <message>
        <source>CENTER1</source>
        <translation>CENTER1</translation>
    </message>
    <message>
        <source>CENTER2</source>
        <translation>CENTER2</translation>
    </message>
    <message>
        <source>RL TW</source>
        <translation>RL TW</translation>
    </message>
    <message>
        <source>RR TW</source>
        <translation>RR TW</translation>
    </message>
    <message>
        <source>RL MR</source>
        <translation>RL MR</translation>
    </message>
    <message>
        <source>RR MR</source>
        <translation>RR MR</translation>
    </message>
    <message>
        <source>RL FULL</source>
        <translation>RL FULL</translation>
    </message>
    <message>
        <source>RR FULL</source>
        <translation>RR FULL</translation>
    </message>
    <message>
        <source>RL WF</source>
        <translation>RL WF</translation>
    </message>
    <message>
        <source>RR WF</source>
        <translation>RR WF</translation>
    </message>
    <message>
        <source>SUB1</source>
        <translation>SUB1</translation>
    </message>
    <message>
        <source>SUB2</source>
        <translation>SUB2</translation>
    </message>
</context>
</TS>
