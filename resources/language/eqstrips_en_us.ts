<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CrossOverBox_Style20</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EQSlider</name>
    <message>
        <source>PEAK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APF1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APF2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EQWaveControler</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EQdBRule</name>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freq</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrequencyConfigBox</name>
    <message>
        <source>HP Freq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Freq</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrequencyConfigBox_Style20</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB/oct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>36</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>42</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaveSwitchBox</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DISPLAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH16</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>eqwin</name>
    <message>
        <source>F:%1
G:%2
Q:%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
