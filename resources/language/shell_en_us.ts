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
    <name>ConfigManger</name>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export KTV param finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be opened for writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be opened for reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File verification failed: It may not be a valid structure file or the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data reading failed. The file may be damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import KTV param finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save scene %1 as default successful !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save scene %1 as default !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading default scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load default scene %1 failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting default scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete default sence successfully !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete default sence failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import to scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select scene file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write data to scene %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write data to scene %1 success !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write data to scene %1 failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh parameter ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh parameter failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a scene file to import ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected file is invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing scene file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene file imported successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene file imported failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select scene files ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import scene finished !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a file to save scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading scene %1 from device ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write scene %1 to file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write scene %1 to file successful !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write scene %1 to file failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing current scene configuration to file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the current scene configuration to the file successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the current scene configuration to the file failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid scene !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a directory to save scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read scene %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read scene %1 failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export scene finished !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import KTV param failed!</source>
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
    <name>SceneFileSelctor</name>
    <message>
        <source>POS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look up ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select sence files ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select scene files ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid scene file !</source>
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
    <message>
        <source>Factory Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Default Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As Default Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Default Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Scene From File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Scene To File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Whole Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Whole Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load KTV From File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save KTV To File</source>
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
