<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Events</name>
    <message>
        <location filename="../src/model/events.h" line="+20"/>
        <location line="+24"/>
        <source>100 м</source>
        <translation>100 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>200 м</source>
        <translation>200 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>400 м</source>
        <translation>400 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>800 м</source>
        <translation>800 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>1500 м</source>
        <translation>1500 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>3000 м</source>
        <translation>3000 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>5000 м</source>
        <translation>5000 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>10000 м</source>
        <translation>10,000 m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>Марафон</source>
        <translation>Marathon</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>110 м с/б</source>
        <translation>110 m hurdles</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+24"/>
        <source>400 м с/б</source>
        <translation>400 m hurdles</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>3000 м с/п</source>
        <translation>3000 m steeplechase</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+23"/>
        <source>Длина</source>
        <translation>Long jump</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+23"/>
        <source>Высота</source>
        <translation>High jump</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>С шестом</source>
        <translation>Pole vault</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тройной</source>
        <translation>Triple jump</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+21"/>
        <source>Ядро</source>
        <translation>Shot put</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+21"/>
        <source>Диск</source>
        <translation>Discus throw</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Молот</source>
        <translation>Hammer throw</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <source>Копье</source>
        <translation>Javelin throw</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>100 м с/б</source>
        <translation>100 m hurdles</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <location filename="../src/sheet/equivalence_table.cpp" line="+13"/>
        <source>Ввод: %1</source>
        <translation>Input: %1</translation>
    </message>
    <message>
        <location filename="../src/sheet/messages.cpp" line="+11"/>
        <source>%1 (муж.)</source>
        <translation>%1 (men)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (жен.)</source>
        <translation>%1 (women)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 м</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Результат вне области расчёта: %1</source>
        <translation>Result outside the calculation range: %1</translation>
    </message>
    <message>
        <location filename="../src/sheet/messages.h" line="+14"/>
        <source>Неправильный формат числа!</source>
        <translation>Invalid number format!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Шаг должен быть больше нуля</source>
        <translation>The step must be greater than zero</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Результат слишком велик для таблицы</source>
        <translation>The result is too large for the table</translation>
    </message>
    <message>
        <location filename="../src/sheet/sheet.cpp" line="+14"/>
        <source>Ошибка ввода данных</source>
        <translation>Input error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дистанции</source>
        <translation>Distances</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Добавить строку</source>
        <translation>Add a row</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменить строку</source>
        <translation>Change the row</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Введите дистанцию (м)</source>
        <translation>Enter the distance (m)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Неправильный формат числа</source>
        <translation>Invalid number format</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Число должно быть от 200 до 100000</source>
        <translation>The number must be from 200 to 100000</translation>
    </message>
    <message>
        <location line="+279"/>
        <source>Не больше %1 строк</source>
        <translation>No more than %1 rows</translation>
    </message>
</context>
<context>
    <name>Pace</name>
    <message>
        <location filename="../src/model/pace.cpp" line="+70"/>
        <source>Темп %1</source>
        <translation>Pace %1</translation>
    </message>
    <message>
        <location filename="../src/model/pace.h" line="+16"/>
        <source>/км</source>
        <translation>/km</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>/миля</source>
        <translation>/mile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>км/ч</source>
        <translation>km/h</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <location filename="../src/app/start.cpp" line="+123"/>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <location line="-78"/>
        <source>strivola: %1
Подробнее: strivola --help
</source>
        <translation>strivola: %1
More: strivola --help
</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Равноценные результаты во всех видах лёгкой атлетики и прогнозы мировых рекордов.
Понимает и ключи самой библиотеки Qt, например -platform и -style.</source>
        <translation>Equivalent performances in every track-and-field event, and world-record forecasts.
Also understands the Qt toolkit&apos;s own options, such as -platform and -style.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Язык интерфейса, ru или en; программа запомнит выбор.</source>
        <translation>Language of the interface, ru or en; the program remembers the choice.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>--lang: ожидается ru или en, а не «%1»</source>
        <translation>--lang: expected ru or en, not &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>лишний аргумент «%1»</source>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
</context>
</TS>
