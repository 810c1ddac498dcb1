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
    <name>TitleBar</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>RTA</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <source>DEVICE CONNECTED</source>
        <translation>设备已连接</translation>
    </message>
    <message>
        <source>DEVICE DISCONNECTED</source>
        <translation>设备已断开</translation>
    </message>
    <message>
        <source>HIGH-IN</source>
        <translation>高输入</translation>
    </message>
    <message>
        <source>LOW-IN</source>
        <translation>低输入</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>辅助输入</translation>
    </message>
    <message>
        <source>SPDIF</source>
        <translation>光纤</translation>
    </message>
    <message>
        <source>DSD</source>
        <translation>线控</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>OTG</source>
        <translation>OTG</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Remote Firmware Upgrade</source>
        <translation>线控升级</translation>
    </message>
    <message>
        <source>Remout</source>
        <translation>Remout</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Equipment mismatch</source>
        <translation>设备不匹配</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>WndTitleBar</name>
    <message>
        <source>Save to scene ...</source>
        <translation>保存场景...</translation>
    </message>
    <message>
        <source>The scene has not been saved. If you exit, you will lose the current scene data. Do you want to exit?</source>
        <translation>场景没有保存，继续退出会丢失当前场景，是否继续?</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
