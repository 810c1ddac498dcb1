<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC SW Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelmo DSP Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
<context>
    <name>SceneSelector</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartPanel</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
IN: %2 Channels OUT: %3 Cannels
32Bit Resolution %4KHz samping</source>
        <translation type="unfinished"></translation>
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
</TS>
