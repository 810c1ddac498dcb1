<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DSPDevice</name>
    <message>
        <source>Data error, please re-burn the firmware!</source>
        <translation>数据错误，请重新烧录固件！</translation>
    </message>
    <message>
        <source>Read data failed !</source>
        <translation>读取数据失败！</translation>
    </message>
    <message>
        <source>Loading ... %1%</source>
        <translation>正在加载... %1%</translation>
    </message>
    <message>
        <source>Reading ... %1%</source>
        <translation>正在读取... %1%</translation>
    </message>
    <message>
        <source>Writing ... %1%</source>
        <translation>正在写入... %1%</translation>
    </message>
    <message>
        <source>Sending app ... %1%</source>
        <translation>正在发送固件... %1%</translation>
    </message>
    <message>
        <source>Sending Remote app ... %1%</source>
        <translation>正在发送线控固件... %1%</translation>
    </message>
    <message>
        <source>Upgrading</source>
        <translation>正在升级</translation>
    </message>
    <message>
        <source>DSP Version: </source>
        <translation>DSP版本：</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Write data failed !</source>
        <translation>写入数据失败！</translation>
    </message>
    <message>
        <source>Send request failed !</source>
        <translation>发送请求失败！</translation>
    </message>
    <message>
        <source>The device will be restored to the factory settings and all configurations will be erased. Do you want to continue?</source>
        <translation>设备将恢复出厂设置，所有配置都将被清除。是否继续？</translation>
    </message>
    <message>
        <source>Factory reset failed !</source>
        <translation>恢复出厂设置失败！</translation>
    </message>
    <message>
        <source>Factory reseting, please wait ...</source>
        <translation>正在恢复出厂设置，请稍候...</translation>
    </message>
    <message>
        <source>Factory reset success !</source>
        <translation>恢复出厂设置成功！</translation>
    </message>
    <message>
        <source>Upgrade timeout, please re-plug the USB, and then try to upgrade again!</source>
        <translation>升级超时，请重新插拔USB后再次升级！</translation>
    </message>
    <message>
        <source>Invaid package ! Please select the correct upgrade file</source>
        <translation>无效的升级包！请选择正确的升级文件</translation>
    </message>
    <message>
        <source>Invaid package ! continue?</source>
        <translation>无效的升级包！是否继续？</translation>
    </message>
    <message>
        <source>Select a Remote upgrade file ...</source>
        <translation>选择线控升级文件...</translation>
    </message>
    <message>
        <source>Select a upgrade file ...</source>
        <translation>选择升级文件...</translation>
    </message>
    <message>
        <source>Null package !</source>
        <translation>升级包为空！</translation>
    </message>
    <message>
        <source>Remote Device will reboot and enter upgrade process! Do you want continue ?</source>
        <translation>线控设备将重启并进入升级流程！是否继续？</translation>
    </message>
    <message>
        <source>Device will reboot and enter upgrade process! Do you want continue ?</source>
        <translation>设备将重启并进入升级流程！是否继续？</translation>
    </message>
    <message>
        <source>Prepare for remote upgrade ...</source>
        <translation>正在准备线控升级...</translation>
    </message>
    <message>
        <source>Prepare for upgrade ...</source>
        <translation>正在准备升级...</translation>
    </message>
    <message>
        <source>Reset device ...</source>
        <translation>正在复位设备...</translation>
    </message>
    <message>
        <source>Reset DSP failed !</source>
        <translation>复位DSP失败！</translation>
    </message>
    <message>
        <source>Waiting device ready to upgrade ...</source>
        <translation>正在等待设备进入升级状态...</translation>
    </message>
    <message>
        <source>Prepare Remote upgrading, app size:%1 ...</source>
        <translation>正在准备线控升级，固件大小：%1 ...</translation>
    </message>
    <message>
        <source>Prepare upgrading, app size:%1 ...</source>
        <translation>正在准备升级，固件大小：%1 ...</translation>
    </message>
    <message>
        <source>Remote upgrade failed, recived crc(%1), need(%2) !</source>
        <translation>线控升级失败，收到的CRC为(%1)，应为(%2)！</translation>
    </message>
    <message>
        <source>Upgrade failed, recived crc(%1), need(%2) !</source>
        <translation>升级失败，收到的CRC为(%1)，应为(%2)！</translation>
    </message>
    <message>
        <source>Remote upgrade success!</source>
        <translation>线控升级成功！</translation>
    </message>
    <message>
        <source>Upgrade success!</source>
        <translation>升级成功！</translation>
    </message>
    <message>
        <source>Remote upgrade timeout, please re-plug the USB, and then try again!</source>
        <translation>线控升级超时，请重新插拔USB后重试！</translation>
    </message>
    <message>
        <source>Upgrade timeout, please re-plug the USB, and then try again!</source>
        <translation>升级超时，请重新插拔USB后重试！</translation>
    </message>
    <message>
        <source>Remote upgrade failed, please re-plug the USB, and then try again!</source>
        <translation>线控升级失败，请重新插拔USB后重试！</translation>
    </message>
    <message>
        <source>Upgrade failed, please re-plug the USB, and then try again!</source>
        <translation>升级失败，请重新插拔USB后重试！</translation>
    </message>
</context>
<context>
    <name>DspMeasurement</name>
    <message>
        <source>Frequency sweep in progress ...</source>
        <translation>正在扫频...</translation>
    </message>
    <message>
        <source>Frequency sweep is complete!</source>
        <translation>扫频完成！</translation>
    </message>
    <message>
        <source>Delay and phase testing is in progress ...</source>
        <translation>正在测试延时和相位...</translation>
    </message>
    <message>
        <source>Delay and phase testing is complete!</source>
        <translation>延时和相位测试完成！</translation>
    </message>
</context>
</TS>
