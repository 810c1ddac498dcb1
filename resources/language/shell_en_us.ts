<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <translation>Warning!!!</translation>
    </message>
    <message>
        <source>The program has been opened, please check!</source>
        <translation>The program has been opened, please check!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Equipment mismatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>Notice</source>
        <translation>NOTICE</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Notice</source>
        <translation>NOTICE</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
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
        <translation>FILE</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>HELP</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>HOME</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>DELAY</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>PRIORITY</translation>
    </message>
    <message>
        <source>DEVICE CONNECTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE DISCONNECTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTA</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Firmware Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WndTitleBar</name>
    <message>
        <source>Save to scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scene has not been saved. If you exit, you will lose the current scene data. Do you want to exit?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
