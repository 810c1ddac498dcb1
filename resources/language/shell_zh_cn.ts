<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>PC SW Version: %1</source>
        <translation>上位机软件版本：%1</translation>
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
<context>
    <name>ConfigManger</name>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Export KTV param finished!</source>
        <translation>导出KTV参数完成！</translation>
    </message>
    <message>
        <source>The file cannot be opened for writing</source>
        <translation>无法打开文件进行写入</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>The file cannot be opened for reading</source>
        <translation>无法打开文件进行读取</translation>
    </message>
    <message>
        <source>File verification failed: It may not be a valid structure file or the file is damaged</source>
        <translation>文件校验失败：可能不是有效的配置文件，或文件已损坏</translation>
    </message>
    <message>
        <source>The data reading failed. The file may be damaged</source>
        <translation>读取数据失败，文件可能已损坏</translation>
    </message>
    <message>
        <source>Import KTV param finished!</source>
        <translation>导入KTV参数完成！</translation>
    </message>
    <message>
        <source>Select a scene ...</source>
        <translation>选择场景...</translation>
    </message>
    <message>
        <source>Save scene %1 as default successful !</source>
        <translation>已将场景%1保存为默认场景！</translation>
    </message>
    <message>
        <source>Failed to save scene %1 as default !</source>
        <translation>将场景%1保存为默认场景失败！</translation>
    </message>
    <message>
        <source>Loading default scene ...</source>
        <translation>正在加载默认场景...</translation>
    </message>
    <message>
        <source>Load default scene %1 failed !</source>
        <translation>加载默认场景%1失败！</translation>
    </message>
    <message>
        <source>Deleting default scene ...</source>
        <translation>正在删除默认场景...</translation>
    </message>
    <message>
        <source>Delete default sence successfully !</source>
        <translation>删除默认场景成功！</translation>
    </message>
    <message>
        <source>Delete default sence failed !</source>
        <translation>删除默认场景失败！</translation>
    </message>
    <message>
        <source>Import to scene ...</source>
        <translation>导入到场景...</translation>
    </message>
    <message>
        <source>Select scene file ...</source>
        <translation>选择场景文件...</translation>
    </message>
    <message>
        <source>Write data to scene %1 ...</source>
        <translation>正在将数据写入场景%1...</translation>
    </message>
    <message>
        <source>Write data to scene %1 success !</source>
        <translation>数据写入场景%1成功！</translation>
    </message>
    <message>
        <source>Write data to scene %1 failed !</source>
        <translation>数据写入场景%1失败！</translation>
    </message>
    <message>
        <source>Refresh parameter ...</source>
        <translation>正在刷新参数...</translation>
    </message>
    <message>
        <source>Refresh parameter failed !</source>
        <translation>刷新参数失败！</translation>
    </message>
    <message>
        <source>Select a scene file to import ...</source>
        <translation>选择要导入的场景文件...</translation>
    </message>
    <message>
        <source>The selected file is invalid!</source>
        <translation>所选文件无效！</translation>
    </message>
    <message>
        <source>Importing scene file ...</source>
        <translation>正在导入场景文件...</translation>
    </message>
    <message>
        <source>Scene file imported successfully!</source>
        <translation>场景文件导入成功！</translation>
    </message>
    <message>
        <source>Scene file imported failed!</source>
        <translation>场景文件导入失败！</translation>
    </message>
    <message>
        <source>Select scene files ...</source>
        <translation>选择场景文件...</translation>
    </message>
    <message>
        <source>Import scene finished !</source>
        <translation>导入场景完成！</translation>
    </message>
    <message>
        <source>Select a file to save scene ...</source>
        <translation>选择保存场景的文件...</translation>
    </message>
    <message>
        <source>Reading scene %1 from device ...</source>
        <translation>正在从设备读取场景%1...</translation>
    </message>
    <message>
        <source>Write scene %1 to file ...</source>
        <translation>正在将场景%1写入文件...</translation>
    </message>
    <message>
        <source>Write scene %1 to file successful !</source>
        <translation>场景%1写入文件成功！</translation>
    </message>
    <message>
        <source>Write scene %1 to file failed !</source>
        <translation>场景%1写入文件失败！</translation>
    </message>
    <message>
        <source>Writing current scene configuration to file...</source>
        <translation>正在将当前场景配置写入文件...</translation>
    </message>
    <message>
        <source>Save the current scene configuration to the file successfully!</source>
        <translation>当前场景配置已成功保存到文件！</translation>
    </message>
    <message>
        <source>Save the current scene configuration to the file failed!</source>
        <translation>当前场景配置保存到文件失败！</translation>
    </message>
    <message>
        <source>No valid scene !</source>
        <translation>没有有效的场景！</translation>
    </message>
    <message>
        <source>Select a directory to save scene ...</source>
        <translation>选择保存场景的文件夹...</translation>
    </message>
    <message>
        <source>Read scene %1 ...</source>
        <translation>正在读取场景%1...</translation>
    </message>
    <message>
        <source>Read scene %1 failed !</source>
        <translation>读取场景%1失败！</translation>
    </message>
    <message>
        <source>Export scene finished !</source>
        <translation>导出场景完成！</translation>
    </message>
    <message>
        <source>Import KTV param failed!</source>
        <translation>导入KTV参数失败！</translation>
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
    <name>SceneFileSelctor</name>
    <message>
        <source>POS%1</source>
        <translation>POS%1</translation>
    </message>
    <message>
        <source>Look up ...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Select sence files ...</source>
        <translation>选择场景文件...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select scene files ...</source>
        <translation>选择场景文件...</translation>
    </message>
    <message>
        <source>Invalid scene file !</source>
        <translation>无效的场景文件！</translation>
    </message>
</context>
<context>
    <name>SceneSelector</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation>场景%1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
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
输入：%2通道 输出：%3通道
32位精度 %4KHz采样</translation>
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
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Load Default Scene</source>
        <translation>加载默认场景</translation>
    </message>
    <message>
        <source>Save As Default Scene</source>
        <translation>保存为默认场景</translation>
    </message>
    <message>
        <source>Delete Default Scene</source>
        <translation>删除默认场景</translation>
    </message>
    <message>
        <source>Load Scene From File</source>
        <translation>导入场景文件</translation>
    </message>
    <message>
        <source>Save Scene To File</source>
        <translation>导出场景到文件</translation>
    </message>
    <message>
        <source>Load Whole Scene</source>
        <translation>导入所有场景文件到设备</translation>
    </message>
    <message>
        <source>Save Whole Scene</source>
        <translation>导出设备所有场景到文件</translation>
    </message>
    <message>
        <source>Load KTV From File</source>
        <translation>导入KTV文件</translation>
    </message>
    <message>
        <source>Save KTV To File</source>
        <translation>导出KTV文件</translation>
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
