<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DelayCloser</name>
    <message>
        <source>Warning!!!</source>
        <translation>警告!!!</translation>
    </message>
    <message>
        <source>The program has been opened, please check!</source>
        <translation>程序已被打开，请检查！</translation>
    </message>
</context>
<context>
    <name>ChnTypeCfgMenu</name>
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
<context>
    <name>OutputConfigBox</name>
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
<context>
    <name>StartPanel</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1
IN: %2 Channels OUT: %3 Cannels
32Bit Resolution %4KHz samping</source>
        <translation>%1
输入: %2 通道 输出: %3 通道
32位分辨率 %4KHz 采样</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>PC SW Version: %1</source>
        <translation>PC软件版本: %1</translation>
    </message>
    <message>
        <source>Built in %1</source>
        <translation>编译于 %1</translation>
    </message>
    <message>
        <source>Zelmo DSP Audio</source>
        <translation>Zelmo DSP 音频</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
