<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of widgets still to come. No code feeds this pair, so vusk_lupdate leaves it
     alone and the texts stay in the compiled translation. Once a widget exists, its area's
     refresh adds its texts there: move the translation over and delete it here. -->
<TS version="2.1" language="en_US">
<context>
    <name>GainConfigPanel</name>
    <message>
        <source>DELAY</source>
        <translation>DELAY</translation>
    </message>
</context>
</TS>
