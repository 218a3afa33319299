<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Karvel</name>
    <message>
        <source>Please find the file &quot;KARVEL.INI&quot; and place it in the &quot;KARVEL.DLL&quot; directory.</source>
        <translation>Please find the file &quot;KARVEL.INI&quot; and place it in the &quot;KARVEL.DLL&quot; directory.</translation>
    </message>
    <message>
        <source>G</source>
        <comment>global image</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>G</source>
        <comment>left foot</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>D</source>
        <comment>right foot</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>T1</source>
        <translation>T1</translation>
    </message>
    <message>
        <source>T2</source>
        <translation>T2</translation>
    </message>
    <message>
        <source>T3</source>
        <translation>T3</translation>
    </message>
    <message>
        <source>T4</source>
        <translation>T4</translation>
    </message>
</context>
</TS>
