<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Karvel</name>
    <message>
        <source>Please find the file &quot;KARVEL.INI&quot; and place it in the &quot;KARVEL.DLL&quot; directory.</source>
        <translation>Please find the file &quot;KARVEL.INI&quot; and place it in the &quot;KARVEL.DLL&quot; directory.</translation>
    </message>
</context>
</TS>
