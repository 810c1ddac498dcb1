<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DSPDevice</name>
    <message>
        <source>Data error, please re-burn the firmware!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read data failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading ... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading ... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing ... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending app ... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending Remote app ... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSP Version: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write data failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send request failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device will be restored to the factory settings and all configurations will be erased. Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reset failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reseting, please wait ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory reset success !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade timeout, please re-plug the USB, and then try to upgrade again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invaid package ! Please select the correct upgrade file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invaid package ! continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Remote upgrade file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a upgrade file ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null package !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Device will reboot and enter upgrade process! Do you want continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device will reboot and enter upgrade process! Do you want continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare for remote upgrade ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare for upgrade ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset device ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset DSP failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting device ready to upgrade ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare Remote upgrading, app size:%1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare upgrading, app size:%1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote upgrade failed, recived crc(%1), need(%2) !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade failed, recived crc(%1), need(%2) !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote upgrade success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote upgrade timeout, please re-plug the USB, and then try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade timeout, please re-plug the USB, and then try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote upgrade failed, please re-plug the USB, and then try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade failed, please re-plug the USB, and then try again!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DspMeasurement</name>
    <message>
        <source>Frequency sweep in progress ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency sweep is complete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay and phase testing is in progress ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay and phase testing is complete!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
