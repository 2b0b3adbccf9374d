<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Cli</name>
    <message>
        <location filename="../src/cli/batch.cpp" line="+190"/>
        <location filename="../src/cli/mode_journal.cpp" line="+251"/>
        <location line="+27"/>
        <source>ошибка чтения: %1</source>
        <translation>read error: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/mode_journal.cpp" line="-38"/>
        <location line="+16"/>
        <location filename="../src/sheet/messages.cpp" line="+56"/>
        <source>ошибка записи: %1</source>
        <translation>write error: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/io.cpp" line="+72"/>
        <source>поток вывода закрыт</source>
        <translation>the output stream is closed</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>поток ввода недоступен</source>
        <translation>the input stream is unavailable</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp" line="+52"/>
        <source>Справка: strivola-calc --help</source>
        <translation>Help: strivola-calc --help</translation>
    </message>
    <message>
        <location filename="../src/cli/mode_equivalence.cpp" line="+9"/>
        <source>к расчёту эквивалентов</source>
        <translation>to an equivalence</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>вместе с --batch</source>
        <translation>together with --batch</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>с --batch результаты читаются из стандартного ввода, а не из аргументов</source>
        <translation>with --batch the results are read from standard input, not from the arguments</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>укажите результат</source>
        <translation>give a result</translation>
    </message>
    <message>
        <location filename="../src/cli/mode_forecast.cpp" line="+30"/>
        <source>год %1 должен быть целым от %2 до %3: %4</source>
        <translation>year %1 must be a whole number from %2 to %3: %4</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>к прогнозу</source>
        <translation>to a forecast</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>прогноз начинается не раньше 1800 года: %1</source>
        <translation>the forecast starts no earlier than 1800: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>шаг %1 должен быть целым от %2 до %3: %4</source>
        <translation>step %1 must be a whole number from %2 to %3: %4</translation>
    </message>
    <message>
        <location filename="../src/cli/mode_list.cpp" line="+12"/>
        <source>вместе с --list-events</source>
        <translation>together with --list-events</translation>
    </message>
    <message>
        <location filename="../src/cli/mode_table.cpp" line="+31"/>
        <source>--events: столбец должен быть m1..m20, w1..w16 или d: «%1»</source>
        <translation>--events: a column must be m1..m20, w1..w16 or d: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--events: столбец указан дважды: %1</source>
        <translation>--events: column given twice: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>к таблице</source>
        <translation>to a table</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>таблице нужен параметр %1</source>
        <translation>a table needs option %1</translation>
    </message>
    <message>
        <location filename="../src/cli/option_question.cpp" line="+11"/>
        <source>дистанция должна быть числом метров от 200 до 100000: «%1»</source>
        <translation>a distance must be a number of metres from 200 to 100000: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>номер мужского вида должен быть от 1 до %1: %2</source>
        <translation>a men&apos;s event number must be from 1 to %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>номер женского вида должен быть от 1 до %1: %2</source>
        <translation>a women&apos;s event number must be from 1 to %1: %2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>укажите вид: --men N, --women N или --distance МЕТРЫ</source>
        <translation>give an event: --men N, --women N or --distance METRES</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>укажите только один из --men, --women и --distance</source>
        <translation>give only one of --men, --women and --distance</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--sex принимает men или women: %1</source>
        <translation>--sex takes men or women: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/option_scan.cpp" line="+54"/>
        <source>параметр %1 не принимает значения</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>параметр %1 указан дважды</source>
        <translation>option %1 given twice</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>параметру %1 нужно значение</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>неизвестный параметр: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>параметр %1 не применяется %2</source>
        <translation>option %1 does not apply %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>лишний аргумент: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/options.cpp" line="+44"/>
        <source>укажите только один из --json, --csv и --tsv</source>
        <translation>give only one of --json, --csv and --tsv</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>десятичный разделитель должен быть одним знаком UTF-8, не цифрой, не знаком числа, не буквой e и не пробелом: «%1»</source>
        <translation>the decimal separator must be one UTF-8 character, not a digit, a sign, the letter e or a blank: &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/cli/mode_journal.cpp" line="-229"/>
        <source>Журнал спортсменов:
  strivola-calc journal [--db ПУТЬ] import ФАЙЛ|-          CSV в журнал, всё или ничего
  strivola-calc journal [--db ПУТЬ] export [--csv|--json]  весь журнал
  strivola-calc journal [--db ПУТЬ] athlete ИМЯ [--sex men|women] [--birth-year ГОД]
                [--csv|--json]
  strivola-calc journal [--db ПУТЬ] rank [--from ДАТА] [--to ДАТА] [--sex men|women]
                [--group ГРУППА] [--csv|--json]

CSV (RFC 4180, UTF-8, строка заголовка): столбцы athlete, sex, date, event, result
и по желанию birth_year, group, note, athlete_note в любом порядке. sex: men|women
(м|ж); date: ГГГГ-ММ-ДД или ДД.ММ.ГГГГ; event: m1..m20, w1..w16, название вида
по-русски или по-английски в любом регистре (длина, long jump, 100 m) или
дистанция в метрах (1500, 21097,5, d21097.5). Строка с пустыми date, event и
result — спортсмен без результатов: добавляется, если его нет; так же export
пишет спортсменов без результатов. Другие год рождения, группа или примечание
у записанного спортсмена или результата не меняют записанных: такие строки
считаются в итоге. По умолчанию журнал — journal.sqlite в ~/.local/share/strivola/.

athlete: тёзок различают --sex и --birth-year; спортсмена нет — код 5.

Журнал на сервере PostgreSQL: --db postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР:ПОРТ/БАЗА
(или postgresql:///БАЗА?host=/run/postgresql для сокета). Пароль — из PGPASSWORD
или ~/.pgpass: пароль в адресе на командной строке видят все пользователи машины
(ps, /proc). Журнал создаётся при первом обращении. Команда, которой сервер
не ответил за 50 с, прерывается (другой срок в секундах —
в STRIVOLA_ANSWER_TIMEOUT).
</source>
        <translation>The athletes&apos; journal:
  strivola-calc journal [--db PATH] import FILE|-          CSV into the journal, all or nothing
  strivola-calc journal [--db PATH] export [--csv|--json]  the whole journal
  strivola-calc journal [--db PATH] athlete NAME [--sex men|women] [--birth-year YEAR]
                [--csv|--json]
  strivola-calc journal [--db PATH] rank [--from DATE] [--to DATE] [--sex men|women]
                [--group GROUP] [--csv|--json]

CSV (RFC 4180, UTF-8, a header row): the columns athlete, sex, date, event, result
and, if wanted, birth_year, group, note, athlete_note in any order. sex: men|women
(м|ж); date: YYYY-MM-DD or DD.MM.YYYY; event: m1..m20, w1..w16, an event&apos;s name
in English or Russian in any letter case (long jump, длина, 100 m) or a distance
in metres (1500, 21097.5, d21097.5). A row with date, event and result empty is
an athlete without results: added when missing; export writes athletes without
results so. Another year of birth, group or note for a stored athlete or result
does not change the stored one: such rows are counted in the summary. The journal
is journal.sqlite in ~/.local/share/strivola/ by default.

athlete: namesakes are told apart by --sex and --birth-year; no such athlete: status 5.

A journal on a PostgreSQL server: --db postgresql://USER@SERVER:PORT/DATABASE
(or postgresql:///DATABASE?host=/run/postgresql for a socket). The password comes
from PGPASSWORD or ~/.pgpass: a password in an address on the command line is seen
by every user of the machine (ps, /proc). The journal is created at its first use.
A command the server has not answered within 50 s is given up (another limit in
seconds in STRIVOLA_ANSWER_TIMEOUT).
</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>у %1 нет значения</source>
        <translation>%1 has no value</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>путь --db пуст</source>
        <translation>the --db path is empty</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--sex: men или women, а не «%1»</source>
        <translation>--sex: men or women, not &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--birth-year: год от 1800 до 9999, а не «%1»</source>
        <translation>--birth-year: a year from 1800 to 9999, not &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: дата ГГГГ-ММ-ДД или ДД.ММ.ГГГГ, а не «%2»</source>
        <translation>%1: a date is YYYY-MM-DD or DD.MM.YYYY, not &quot;%2&quot;</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/cli/options.cpp" line="+15"/>
        <source>--lang принимает ru или en: %1</source>
        <translation>--lang takes ru or en: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>укажите только один из --csv и --json</source>
        <translation>give only one of --csv and --json</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>неизвестный параметр журнала: %1</source>
        <translation>unknown journal option: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>укажите, что сделать с журналом: import, export, athlete или rank</source>
        <translation>say what to do with the journal: import, export, athlete or rank</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>неизвестная команда журнала: %1</source>
        <translation>unknown journal command: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: лишнее «%2»</source>
        <translation>%1: unexpected &quot;%2&quot;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: укажите один ФАЙЛ или -</source>
        <translation>%1: give one FILE or -</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: укажите одно ИМЯ</source>
        <translation>%1: give one NAME</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--from, --to и --group — только для rank</source>
        <translation>--from, --to and --group are for rank only</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--sex — только для athlete и rank</source>
        <translation>--sex is for athlete and rank only</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--birth-year — только для athlete</source>
        <translation>--birth-year is for athlete only</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>import не принимает --csv и --json</source>
        <translation>import takes neither --csv nor --json</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+237"/>
        <location line="+7"/>
        <source>журнал %1: %2</source>
        <translation>journal %1: %2</translation>
    </message>
    <message>
        <location line="-200"/>
        <location line="+10"/>
        <location line="+21"/>
        <source>ничего не импортировано</source>
        <translation>nothing imported</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>стандартный ввод</source>
        <translation>standard input</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, строка %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>и ещё строк с ошибками: %1</source>
        <translation>and more lines with errors: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>импортировано результатов: %1, пропущено повторов: %2, новых спортсменов: %3</source>
        <translation>results imported: %1, repeats skipped: %2, new athletes: %3</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>в журнале нет спортсмена «%1»</source>
        <translation>no athlete &quot;%1&quot; in the journal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>в журнале несколько спортсменов «%1» (%2): укажите --sex или --birth-year</source>
        <translation>several athletes &quot;%1&quot; in the journal (%2): give --sex or --birth-year</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Справка: strivola-calc journal --help</source>
        <translation>Help: strivola-calc journal --help</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>пароль в адресе на командной строке видят все пользователи этой машины (ps): задайте его в PGPASSWORD или ~/.pgpass</source>
        <translation>a password in an address on the command line is seen by every user of this machine (ps): give it in PGPASSWORD or ~/.pgpass</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>вывод неполон: журнал прочитан не до конца</source>
        <translation>the output is incomplete: the journal was not read to its end</translation>
    </message>
    <message>
        <location filename="../src/cli/output.cpp" line="+25"/>
        <source>Мужчины</source>
        <translation>Men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Женщины</source>
        <translation>Women</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дистанции</source>
        <translation>Distances</translation>
    </message>
    <message>
        <location line="+230"/>
        <source>Мужчины, уровень %1</source>
        <translation>Men, level %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Женщины, уровень %1</source>
        <translation>Women, level %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Дистанции, по уровню мужчин</source>
        <translation>Distances, at the men&apos;s level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дистанции, по уровню женщин</source>
        <translation>Distances, at the women&apos;s level</translation>
    </message>
    <message>
        <location filename="../src/cli/journal_output.cpp" line="+280"/>
        <location filename="../src/cli/output.cpp" line="+14"/>
        <location line="+109"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../src/cli/output.cpp" line="-109"/>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../src/cli/journal_output.cpp" line="-218"/>
        <source>муж.</source>
        <translation>men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>жен.</source>
        <translation>women</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>год рождения не указан</source>
        <translation>no year of birth</translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+15"/>
        <location line="+79"/>
        <location filename="../src/cli/output.cpp" line="+1"/>
        <location line="+109"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="-94"/>
        <location line="+16"/>
        <location line="+79"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="-94"/>
        <location line="+14"/>
        <location line="+79"/>
        <location filename="../src/cli/output.cpp" line="-109"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="-93"/>
        <location line="+15"/>
        <location filename="../src/cli/output.cpp" line="+1"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+91"/>
        <source>Уровень (муж.)</source>
        <translation>Level (men)</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Лучшие результаты</source>
        <translation>Best results</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Спортсмен</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Год рожд.</source>
        <translation>Born</translation>
    </message>
    <message>
        <location filename="../src/cli/output.cpp" line="+162"/>
        <source>время</source>
        <translation>time</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>метры</source>
        <translation>metres</translation>
    </message>
    <message>
        <location filename="../src/cli/output.h" line="+30"/>
        <source>Строка длиннее 1 МиБ</source>
        <translation>Line longer than 1 MiB</translation>
    </message>
    <message>
        <location filename="../src/cli/run.cpp" line="+18"/>
        <source>Использование:
  strivola-calc [ПАРАМЕТРЫ] --men N РЕЗУЛЬТАТ        мужской вид N (1..20)
  strivola-calc [ПАРАМЕТРЫ] --women N РЕЗУЛЬТАТ      женский вид N (1..16)
  strivola-calc [ПАРАМЕТРЫ] --distance МЕТРЫ РЕЗУЛЬТАТ  время на дистанции (200..100000 м)
  strivola-calc table (--men N | --women N | --distance МЕТРЫ) --from РЕЗУЛЬТАТ
                --to РЕЗУЛЬТАТ --step ШАГ [--events СПИСОК] [ПАРАМЕТРЫ]
  strivola-calc forecast [--first ГОД] [--last ГОД] [--step ШАГ] [--decimal-separator З]
                [--json | --csv | --tsv]
  strivola-calc --list-events [--json]
  strivola-calc journal [--db ПУТЬ] import|export|athlete|rank ...  журнал спортсменов
                (strivola-calc journal --help)

Параметры:
  --sex men|women          чей уровень даёт время на дистанциях (по умолчанию men);
                           с --distance также пол введённого времени
  --distances M1,M2,...    дистанции в метрах, целые или с десятичной точкой
                           (по умолчанию 1000)
  --decimal-separator З    десятичный разделитель отметок (по умолчанию из локали):
                           один знак UTF-8, не цифра, не знак числа, не e/E,
                           не пробел и не управляющий знак
  --json                   ответ в формате JSON (у времени бега также pace_per_km,
                           pace_per_mile и speed_kmh)
  --csv, --tsv             ответ через запятую (RFC 4180) или через табуляцию
  --pace                   темп на километр и на милю и скорость в км/ч
                           в тексте, CSV и TSV
  --batch                  читать по результату в строке со стандартного ввода,
                           на каждую строку печатать объект JSON; отказ несёт
                           поля error, message, line и input; строка длиннее
                           1 МиБ отклоняется как неправильный формат
  --lang ru|en             язык сообщений и заголовков (по умолчанию из локали)
  --help, --version        справка или версия, где бы они ни стояли до --

Таблица: строка на каждый результат от --from до --to (вниз, если --from
больше) с шагом --step; все три пишутся в обозначении вида (--step 0,10 —
десятая секунды, 0,05 — пять сантиметров). --events выбирает столбцы:
m1..m20, w1..w16 и d (все дистанции), через запятую. Не больше 100000 строк.

Время пишется как 9,85, 44,36, 1.42,47 или 2:09.04; отметки в метрах: 8,52.
Отрицательный результат пишется как есть: --men 1 -10,5 (также -,5 и -.5);
любой другой результат, который начинается с «-», пишется после --: -- -·5

Коды выхода: 0 готово, 1 ошибка ввода-вывода, 2 ошибка в командной строке,
3 неправильный формат результата, 4 результат вне области расчёта.
С --batch: 0, если ответ дан на каждую строку, иначе код первой
отклонённой строки (3 или 4); у таблицы 4, если хоть одна строка вне области.
</source>
        <translation>Usage:
  strivola-calc [OPTIONS] --men N RESULT             a men&apos;s result in event N (1..20)
  strivola-calc [OPTIONS] --women N RESULT           a women&apos;s result in event N (1..16)
  strivola-calc [OPTIONS] --distance METRES RESULT   a time over METRES (200..100000 m)
  strivola-calc table (--men N | --women N | --distance METRES) --from RESULT
                --to RESULT --step STEP [--events LIST] [OPTIONS]
  strivola-calc forecast [--first YEAR] [--last YEAR] [--step STEP] [--decimal-separator C]
                [--json | --csv | --tsv]
  strivola-calc --list-events [--json]
  strivola-calc journal [--db PATH] import|export|athlete|rank ...  the athletes&apos; journal
                (strivola-calc journal --help)

Options:
  --sex men|women          whose level gives the distance times (default men);
                           with --distance also the sex of the typed time
  --distances M1,M2,...    the distance rows in metres, whole or with a decimal point
                           (default 1000)
  --decimal-separator C    the decimal separator of marks (default: the locale&apos;s):
                           one UTF-8 character, not a digit, a sign, e/E,
                           a blank or a control character
  --json                   the answer in JSON (a running time also has pace_per_km,
                           pace_per_mile and speed_kmh)
  --csv, --tsv             comma-separated (RFC 4180) or tab-separated records
  --pace                   pace per kilometre and per mile and speed in km/h
                           in text, CSV and TSV
  --batch                  read one result per line from standard input and
                           print one JSON object per line; a refusal carries
                           the fields error, message, line and input; a line
                           longer than 1 MiB is refused as a format error
  --lang ru|en             the language of messages and headings (default: the locale&apos;s)
  --help, --version        help or version, wherever they stand before --

Table: one row per result from --from to --to (counting down when --from
is the greater) in steps of --step; all three are written in the event&apos;s
notation (--step 0,10 is a tenth of a second, 0,05 five centimetres).
--events picks the columns: m1..m20, w1..w16 and d (every distance row),
separated by commas. At most 100000 rows.

Times are written 9,85, 44,36, 1.42,47 or 2:09.04; marks in metres: 8,52.
A negative result is written as it is: --men 1 -10,5 (also -,5 and -.5);
any other result that begins with &quot;-&quot; follows --: -- -·5

Exit status: 0 done, 1 input/output error, 2 usage error,
3 result not in its notation, 4 result outside the calculation range.
With --batch: 0 when every line was answered, else the status of the first
refused line (3 or 4); a table gives 4 when any row is outside the range.
</translation>
    </message>
    <message>
        <location line="+107"/>
        <source>прогноз начинается не раньше 1800 года</source>
        <translation>Usage:
  strivola-calc [OPTIONS] --men N RESULT             a men&apos;s result in event N (1..20)
  strivola-calc [OPTIONS] --women N RESULT           a women&apos;s result in event N (1..16)
  strivola-calc [OPTIONS] --distance METRES RESULT   a time over METRES (200..100000 m)
  strivola-calc table (--men N | --women N | --distance METRES) --from RESULT
                --to RESULT --step STEP [--events LIST] [OPTIONS]
  strivola-calc forecast [--first YEAR] [--last YEAR] [--step STEP] [--decimal-separator C]
                [--json | --csv | --tsv]
  strivola-calc --list-events [--json]

Options:
  --sex men|women          whose level gives the distance times (default men);
                           with --distance also the sex of the typed time
  --distances M1,M2,...    the distance rows in metres, whole or with a decimal point
                           (default 1000)
  --decimal-separator C    the decimal separator of marks (default: the locale&apos;s):
                           one UTF-8 character, not a digit, a sign, e/E,
                           a blank or a control character
  --json                   the answer in JSON (a running time also has pace_per_km,
                           pace_per_mile and speed_kmh)
  --csv, --tsv             comma-separated (RFC 4180) or tab-separated records
  --pace                   pace per kilometre and per mile and speed in km/h
                           in text, CSV and TSV
  --batch                  read one result per line from standard input and
                           print one JSON object per line; a refusal carries
                           the fields error, message, line and input; a line
                           longer than 1 MiB is refused as a format error
  --lang ru|en             the language of messages and headings (default: the locale&apos;s)
  --help, --version        help or version, wherever they stand before --

Table: one row per result from --from to --to (counting down when --from
is the greater) in steps of --step; all three are written in the event&apos;s
notation (--step 0,10 is a tenth of a second, 0,05 five centimetres).
--events picks the columns: m1..m20, w1..w16 and d (every distance row),
separated by commas. At most 100000 rows.

Times are written 9,85, 44,36, 1.42,47 or 2:09.04; marks in metres: 8,52.
A negative result is written as it is: --men 1 -10,5 (also -,5 and -.5);
any other result that begins with &quot;-&quot; follows --: -- -·5

Exit status: 0 done, 1 input/output error, 2 usage error,
3 result not in its notation, 4 result outside the calculation range.
With --batch: 0 when every line was answered, else the status of the first
refused line (3 or 4); a table gives 4 when any row is outside the range.
</translation>
    </message>
    <message>
        <location filename="../src/cli/table.cpp" line="+160"/>
        <source>в таблице было бы %1 строк, больше %2</source>
        <translation>the table would have %1 rows, more than %2</translation>
    </message>
</context>
<context>
    <name>Events</name>
    <message>
        <location filename="../src/model/events.h" line="+20"/>
        <location line="+24"/>
        <source>100 м</source>
        <translation>100m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>200 м</source>
        <translation>200m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>400 м</source>
        <translation>400m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>800 м</source>
        <translation>800m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>1500 м</source>
        <translation>1500m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>3000 м</source>
        <translation>3000m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>5000 м</source>
        <translation>5000m</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>10000 м</source>
        <translation>10,000m</translation>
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
        <translation>110m hurdles</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+24"/>
        <source>400 м с/б</source>
        <translation>400m hurdles</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>3000 м с/п</source>
        <translation>3000m steeplechase</translation>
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
        <translation>100m hurdles</translation>
    </message>
</context>
<context>
    <name>HelpFiles</name>
    <message>
        <location filename="../src/app/help/help_command.h" line="+18"/>
        <source>:/guide/guide.md</source>
        <translation>:/guide/guide.en.md</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <location filename="../src/journal/import.cpp" line="+225"/>
        <source>спортсменов с таким именем несколько: укажите год рождения</source>
        <translation>several athletes have this name: give the year of birth</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>ошибка чтения</source>
        <translation>read error</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>нет строки заголовка</source>
        <translation>no header row</translation>
    </message>
    <message>
        <location line="+43"/>
        <location filename="../src/journal/journal_file.cpp" line="+86"/>
        <location line="+28"/>
        <source>файл не создаётся (%1)</source>
        <translation>the file cannot be made (%1)</translation>
    </message>
    <message>
        <location filename="../src/journal/journal.cpp" line="+26"/>
        <source>имя спортсмена пусто или %1</source>
        <translation>the athlete&apos;s name is blank or %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>год рождения — от 1800 до 9999</source>
        <translation>the year of birth is from 1800 to 9999</translation>
    </message>
    <message>
        <location line="+101"/>
        <location filename="../src/journal/journal_file.cpp" line="-59"/>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>путь к журналу пуст</source>
        <translation>the journal&apos;s path is empty</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>новый журнал делается только в файле</source>
        <translation>a new journal is made in a file only</translation>
    </message>
    <message>
        <location filename="../src/journal/journal_file.cpp" line="-28"/>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>это устройство, а не файл</source>
        <translation>this is a device, not a file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>это канал, а не файл</source>
        <translation>this is a pipe, not a file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>папка не создаётся</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <location filename="../src/journal/journal.h" line="+116"/>
        <source>Запись изменена другим пользователем</source>
        <translation>The record was changed by another user</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>схема журнала версии %1 новее известной программе (%2): журнал открыт только для чтения</source>
        <translation>the journal&apos;s schema version %1 is newer than the program knows (%2): the journal is open read-only</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>журнал старой версии %1 нужно обновить, а он открыт только для чтения</source>
        <translation>the journal of old version %1 needs an update, but it is open read-only</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>строк с другим годом рождения, группой или примечанием (оставлены записанные): %1</source>
        <translation>rows with another year of birth, group or note (the stored ones kept): %1</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>спортсмена уже нет в журнале</source>
        <translation>the athlete is no longer in the journal</translation>
    </message>
    <message>
        <location filename="../src/journal/journal.cpp" line="+181"/>
        <source>пол не меняется, пока у спортсмена есть результаты</source>
        <translation>the sex cannot change while the athlete has results</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Такой результат в этот день уже записан</source>
        <translation>This result is already recorded on that day</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>вид другого пола</source>
        <translation>an event of the other sex</translation>
    </message>
    <message>
        <location filename="../src/journal/journal.h" line="+2"/>
        <source>результата уже нет в журнале</source>
        <translation>the result is no longer in the journal</translation>
    </message>
    <message>
        <location filename="../src/journal/rows.cpp" line="+13"/>
        <source>вид «%1» не читается: файл повреждён</source>
        <translation>event &quot;%1&quot; cannot be read: the file is damaged</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>дата «%1» не читается: файл повреждён</source>
        <translation>date &quot;%1&quot; cannot be read: the file is damaged</translation>
    </message>
    <message>
        <location filename="../src/journal/schema.cpp" line="+121"/>
        <source>результат «%1» (%2) не читается: файл повреждён</source>
        <translation>result &quot;%1&quot; (%2) cannot be read: the file is damaged</translation>
    </message>
    <message>
        <location filename="../src/journal/store.cpp" line="+105"/>
        <source>нет драйвера SQLite (пакет libqt6sql6-sqlite)</source>
        <translation>no SQLite driver (package libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>в файле не журнал, а другая база SQLite</source>
        <translation>the file holds another SQLite database, not a journal</translation>
    </message>
    <message>
        <location filename="../src/journal/postgres.cpp" line="+63"/>
        <source>неверный пароль пользователя</source>
        <translation>wrong password for the user</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>неверный пароль пользователя «%1»</source>
        <translation>wrong password for user &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>сервер просит пароль: задайте его в PGPASSWORD или ~/.pgpass</source>
        <translation>the server asks for a password: set it in PGPASSWORD or ~/.pgpass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>сервер «%1» не найден</source>
        <translation>server &quot;%1&quot; not found</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>на сервере нет базы данных «%1»</source>
        <translation>the server has no database &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>на сервере нет пользователя</source>
        <translation>the server has no such user</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>на сервере нет пользователя «%1»</source>
        <translation>the server has no user &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+232"/>
        <source>к серверу подключено столько программ, сколько он допускает: повторите позже</source>
        <translation>the server has as many programs connected as it allows: try again later</translation>
    </message>
    <message>
        <location line="-227"/>
        <source>сервер не ответил вовремя</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>сервер не отвечает (%1)</source>
        <translation>the server does not answer (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>сервер не открывается: %1</source>
        <translation>the server cannot be opened: %1</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>файл паролей %1 не читается: его могут читать другие пользователи (нужно chmod 600 %1)</source>
        <translation>the password file %1 is not read: other users may read it (chmod 600 %1 is needed)</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>адрес сервера: «;» в значении %1</source>
        <translation>server address: &quot;;&quot; in the value of %1</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>администратор сервера закрыл соединение</source>
        <translation>the server&apos;s administrator closed the connection</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сервер перезапускается: повторите позже</source>
        <translation>the server is restarting: try again later</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>сервер прервал запрос: он шёл дольше, чем позволяет statement_timeout</source>
        <translation>the server stopped the statement: it ran longer than statement_timeout allows</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>запрос отменён на сервере</source>
        <translation>the statement was cancelled on the server</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сервер закрыл соединение, простоявшее без дела</source>
        <translation>the server closed a connection that stood idle</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>нет связи с сервером (%1)</source>
        <translation>the connection to the server is lost (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>у пользователя нет права на это (%1)</source>
        <translation>the user has no permission for this (%1)</translation>
    </message>
    <message>
        <location filename="../src/journal/import.cpp" line="+31"/>
        <location filename="../src/journal/postgres.cpp" line="+7"/>
        <location filename="../src/journal/store.cpp" line="+114"/>
        <source>журнал занят другой программой</source>
        <translation>the journal is busy in another program</translation>
    </message>
    <message>
        <location filename="../src/journal/postgres.cpp" line="+3"/>
        <source>на сервере нет места на диске</source>
        <translation>the server&apos;s disk is full</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>серверу не хватает памяти</source>
        <translation>the server is out of memory</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>такая запись уже есть</source>
        <translation>such a record already exists</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>сервер перегружен (%1)</source>
        <translation>the server is overloaded (%1)</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>в базе данных таблицы athlete и result другой программы, не журнал</source>
        <translation>the database has tables athlete and result of another program, not a journal</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>в базе данных ещё нет журнала</source>
        <translation>the database has no journal yet</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>в базе данных нет журнала, а создать его пользователь не может</source>
        <translation>the database has no journal, and the user may not create one</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>журнал старой версии %1 нужно обновить, а пользователь не может</source>
        <translation>the journal of old version %1 needs an update, and the user may not make it</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>пользователю можно только читать журнал: он открыт только для чтения</source>
        <translation>the user may only read the journal: it is open read-only</translation>
    </message>
    <message>
        <location filename="../src/journal/store.cpp" line="-203"/>
        <source>нет драйвера PostgreSQL (пакет libqt6sql6-psql)</source>
        <translation>no PostgreSQL driver (package libqt6sql6-psql)</translation>
    </message>
    <message>
        <location line="+182"/>
        <source>сервер не ответил за %1 с: связь с ним прервана</source>
        <translation>the server did not answer within %1 s: the connection to it was given up</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>нет права записи в файл или его папку</source>
        <translation>no permission to write the file or its folder</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>файл не открывается (%1)</source>
        <translation>the file cannot be opened (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>это не файл журнала (не база SQLite)</source>
        <translation>this is not a journal file (not an SQLite database)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ошибка ввода-вывода (%1)</source>
        <translation>input/output error (%1)</translation>
    </message>
    <message>
        <location filename="../src/journal/journal.cpp" line="-371"/>
        <location filename="../src/journal/postgres.cpp" line="-107"/>
        <location filename="../src/journal/store.cpp" line="-175"/>
        <location line="+186"/>
        <source>журнал открыт только для чтения</source>
        <translation>the journal is open read-only</translation>
    </message>
    <message>
        <location filename="../src/journal/server.cpp" line="+20"/>
        <source>адрес сервера: %1</source>
        <translation>server address: %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>неверная %-последовательность в %1</source>
        <translation>a broken %-escape in %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>нулевой байт в %1</source>
        <translation>a zero byte in %1</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>порт «%1» — число от 1 до 65535</source>
        <translation>port &quot;%1&quot; must be a number from 1 to 65535</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>начинается с postgresql://</source>
        <translation>it must begin with postgresql://</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>имени пользователя</source>
        <translation>the user name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>пароле</source>
        <translation>the password</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+52"/>
        <source>несколько серверов в одном адресе не поддерживаются</source>
        <translation>several servers in one address are not supported</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>адрес IPv6 без закрывающей ]</source>
        <translation>an IPv6 address without its closing ]</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+10"/>
        <source>имени сервера</source>
        <translation>the server name</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>после ] ждётся :ПОРТ</source>
        <translation>after ] comes :PORT</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <source>порте</source>
        <translation>the port</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>имени базы данных</source>
        <translation>the database name</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>параметр «%1» без =ЗНАЧЕНИЯ</source>
        <translation>parameter &quot;%1&quot; without =VALUE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>имени параметра</source>
        <translation>a parameter name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>значении параметра</source>
        <translation>a parameter value</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown parameter &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/sheet/journal_row.h" line="+68"/>
        <source>текст не в UTF-8, с нулевым байтом или длиннее 1 МиБ</source>
        <translation>the text is not UTF-8, holds a zero byte or is longer than 1 MiB</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <location filename="../src/sheet/equivalence_table.cpp" line="+14"/>
        <source>Ввод: %1</source>
        <translation>Input: %1</translation>
    </message>
    <message>
        <location filename="../src/sheet/messages.cpp" line="-44"/>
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
        <translation>%1m</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Результат вне области расчёта: %1</source>
        <translation>Result outside the calculation range: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>это папка</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>файл слишком большой</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>вывод закрыт или не принимает запись</source>
        <translation>the output is closed or takes no writing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>читающая программа закрыла канал</source>
        <translation>the reading program closed the pipe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <location filename="../src/sheet/messages.h" line="+16"/>
        <source>Неправильный формат числа!</source>
        <translation>Invalid number format!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Шаг должен быть больше нуля</source>
        <translation>The step must be greater than zero</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Шаг пишется без минуса: таблица идёт вниз, когда «От» больше «До»</source>
        <translation>The step is written without a minus: the table counts down when &quot;From&quot; is greater than &quot;To&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Шаг мельче, чем записывает таблица: наименьший шаг %1</source>
        <translation>The step is finer than a table counts: the smallest step is %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Результат слишком велик для таблицы</source>
        <translation>The result is too large for the table</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Ошибка ввода данных</source>
        <translation>Input error</translation>
    </message>
    <message>
        <location filename="../src/sheet/sheet.cpp" line="+14"/>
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
        <location line="+302"/>
        <source>Не больше %1 строк</source>
        <translation>No more than %1 rows</translation>
    </message>
    <message>
        <location filename="../src/sheet/csv.h" line="+59"/>
        <source>кавычки не закрыты</source>
        <translation>unclosed quotes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>кавычка внутри поля без кавычек</source>
        <translation>a quote inside an unquoted field</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>после закрывающей кавычки нет запятой</source>
        <translation>no comma after the closing quote</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>поле длиннее 1 МиБ</source>
        <translation>a field longer than 1 MiB</translation>
    </message>
    <message>
        <location filename="../src/sheet/journal_import.cpp" line="+37"/>
        <source>неизвестный столбец «%1»</source>
        <translation>unknown column &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>столбец «%1» повторяется</source>
        <translation>column &quot;%1&quot; repeats</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>нет столбца «%1»</source>
        <translation>no column &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>полей %1, а в заголовке %2</source>
        <translation>%1 fields, and %2 in the header</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>имя пусто</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>пол пишется men, women, м или ж</source>
        <translation>the sex is written men, women, м or ж</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>год рождения — от 1800 до 9999</source>
        <translation>the year of birth is from 1800 to 9999</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>дата пишется ГГГГ-ММ-ДД или ДД.ММ.ГГГГ (годы 1800–9999)</source>
        <translation>a date is written YYYY-MM-DD or DD.MM.YYYY (years 1800–9999)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>m1..m20, название мужского вида или дистанция 200–100000 м</source>
        <translation>m1..m20, a men&apos;s event&apos;s name or a distance of 200–100000 m</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>w1..w16, название женского вида или дистанция 200–100000 м</source>
        <translation>w1..w16, a women&apos;s event&apos;s name or a distance of 200–100000 m</translation>
    </message>
</context>
<context>
    <name>Pace</name>
    <message>
        <location filename="../src/cli/output.cpp" line="-160"/>
        <location line="+1"/>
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
        <location filename="../src/app/start/start.cpp" line="+185"/>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <location line="-121"/>
        <source>strivola: %1
Подробнее: strivola --help
</source>
        <translation>strivola: %1
More: strivola --help
</translation>
    </message>
    <message>
        <location line="+113"/>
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
        <location line="+18"/>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--lang: ожидается ru или en, а не «%1»</source>
        <translation>--lang: expected ru or en, not &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>лишний аргумент «%1»</source>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>strivola: нет дисплея для окна: не заданы ни DISPLAY, ни WAYLAND_DISPLAY. Расчёты без окна: strivola-calc
</source>
        <translation>strivola: no display for the window: neither DISPLAY nor WAYLAND_DISPLAY is set. Calculations without a window: strivola-calc
</translation>
    </message>
    <message>
        <location filename="../src/app/start/open_display.cpp" line="+88"/>
        <source>strivola: не удаётся подключиться к дисплею «%1». Расчёты без окна: strivola-calc
</source>
        <translation>strivola: cannot connect to the display “%1”. Calculations without a window: strivola-calc
</translation>
    </message>
</context>
<context>
    <name>strivola::app::AthleteDialog</name>
    <message>
        <location filename="../src/app/journal/athlete_dialog.cpp" line="+14"/>
        <source>Новый спортсмен</source>
        <translation>New athlete</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Спортсмен</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Мужчина</source>
        <translation>Male</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Женщина</source>
        <translation>Female</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>необязательно</source>
        <translation>optional</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пол:</source>
        <translation>Sex:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Год рождения:</source>
        <translation>Year of birth:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Примечание:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Имя спортсмена не может быть пустым</source>
        <translation>The athlete&apos;s name cannot be empty</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Год рождения — от 1800 до 9999</source>
        <translation>The year of birth must be from 1800 to 9999</translation>
    </message>
</context>
<context>
    <name>strivola::app::AthleteModel</name>
    <message>
        <location filename="../src/app/journal/athlete_model.cpp" line="+115"/>
        <source>Спортсмен</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Год рожд.</source>
        <translation>Born</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>strivola::app::GroupBox</name>
    <message>
        <location filename="../src/app/journal/group_box.cpp" line="+34"/>
        <source>Все группы</source>
        <translation>All groups</translation>
    </message>
</context>
<context>
    <name>strivola::app::HelpWindow</name>
    <message>
        <location filename="../src/app/help/help_command.cpp" line="+46"/>
        <source>Инструкция</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Нет файла-справочника</source>
        <translation>No help file</translation>
    </message>
    <message>
        <location filename="../src/app/help/help_window.h" line="+25"/>
        <source>Руководство Strivola</source>
        <translation>Strivola guide</translation>
    </message>
    <message>
        <location filename="../src/app/help/help_window.cpp" line="+96"/>
        <source>Файл «%1» не открыт: нет программы, которая открывает его, или она не запустилась.</source>
        <translation>The file &quot;%1&quot; was not opened: there is no program to open it, or it did not start.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 Вместо него показано это руководство.</source>
        <translation>%1 This guide is shown instead.</translation>
    </message>
</context>
<context>
    <name>strivola::app::ImportProblemsDialog</name>
    <message>
        <location filename="../src/app/journal/import_problems_dialog.cpp" line="+14"/>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: строк с ошибками — %2. Ничего не импортировано.</source>
        <translation>%1: %2 lines with errors. Nothing was imported.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Строки с ошибками</source>
        <translation>Lines with errors</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Строка %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>и ещё строк с ошибками: %1</source>
        <translation>and %1 more lines with errors</translation>
    </message>
</context>
<context>
    <name>strivola::app::JournalWindow</name>
    <message>
        <location filename="../src/app/journal/journal_texts.cpp" line="+15"/>
        <source>Журнал спортсменов</source>
        <translation>Athletes&apos; journal</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Дата пишется как ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, годы 1800–9999</source>
        <translation>Write the date as DD.MM.YYYY or YYYY-MM-DD, years 1800–9999</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>муж.</source>
        <translation>men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>жен.</source>
        <translation>women</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Журнал %1: %2</source>
        <translation>Journal %1: %2</translation>
    </message>
    <message>
        <location filename="../src/app/journal/journal_window.cpp" line="+135"/>
        <source>Открыть журнал…</source>
        <translation>Open journal…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Журнал на сервере…</source>
        <translation>Open from server…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/app/journal/journal_window_work.cpp" line="+200"/>
        <source>Импорт…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Страницы журнала</source>
        <translation>Journal pages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+182"/>
        <location filename="../src/app/journal/journal_window_work.cpp" line="-89"/>
        <source>Рейтинг</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <location line="-166"/>
        <source>Состояние журнала</source>
        <translation>Journal status</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Фильтр по имени</source>
        <translation>Filter by name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Фильтр по группе</source>
        <translation>Filter by group</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Спортсмены</source>
        <translation>Athletes</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Добавить…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>Вернуть удалённое</source>
        <translation>Bring back what was deleted</translation>
    </message>
    <message>
        <location line="-78"/>
        <source>Новый журнал…</source>
        <translation>New journal…</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>Примечание спортсмена</source>
        <translation>The athlete&apos;s note</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Изменить…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Результаты спортсмена</source>
        <translation>Athlete&apos;s results</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>В главное окно</source>
        <translation>Show in main window</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/app/journal/journal_window_pages.cpp" line="+147"/>
        <source>Удалить результат</source>
        <translation>Delete result</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>с начала</source>
        <translation>from the start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>С даты</source>
        <translation>From date</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>до конца</source>
        <translation>to the end</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>По дату</source>
        <translation>To date</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Группа рейтинга</source>
        <translation>Ranking group</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Пол рейтинга</source>
        <translation>Ranking sex</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Мужчины</source>
        <translation>Men</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Женщины</source>
        <translation>Women</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>С:</source>
        <translation>From:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>по:</source>
        <translation>to:</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Журнал на сервере</source>
        <translation>Journal on a server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1
Пароль для %2:</source>
        <translation>%1
Password for %2:</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Журнал не открыт</source>
        <translation>No journal open</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Только для чтения</source>
        <translation>Read-only</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Только для чтения: %1</source>
        <translation>Read-only: %1</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Удалить спортсмена «%1» со всеми его результатами? Ctrl+Z вернёт его, пока окно журнала открыто.</source>
        <translation>Delete the athlete &quot;%1&quot; with all their results? Ctrl+Z brings them back while the journal window is open.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Удалить спортсмена</source>
        <translation>Delete athlete</translation>
    </message>
    <message>
        <location filename="../src/app/journal/journal_window_pages.cpp" line="-4"/>
        <source>Удалить результат %1 (%2, %3) спортсмена «%4»? Ctrl+Z вернёт его, пока окно журнала открыто.</source>
        <translation>Delete the result %1 (%2, %3) of &quot;%4&quot;? Ctrl+Z brings it back while the journal window is open.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>График не открывается: %1</source>
        <translation>The chart does not open: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 — %2: %3, уровень %4</source>
        <translation>%1 — %2: %3, level %4</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1: рейтинг</source>
        <translation>%1: ranking</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Открыть журнал</source>
        <translation>Open journal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Журнал (*.sqlite);;Все файлы (*)</source>
        <translation>Journals (*.sqlite);;All files (*)</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/app/journal/journal_window_work.cpp" line="+74"/>
        <location line="+74"/>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <location filename="../src/app/journal/journal_window_work.cpp" line="-221"/>
        <source>Ход работы</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Рейтинг…</source>
        <translation>Ranking…</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Рейтинг: спортсменов %1…</source>
        <translation>Ranking: %1 athletes…</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>с %1 по %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>с %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>по %1</source>
        <translation>to %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>за всё время</source>
        <translation>all time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>группа «%1»</source>
        <translation>group “%1”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>все группы</source>
        <translation>all groups</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>мужчины и женщины</source>
        <translation>men and women</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>мужчины</source>
        <translation>men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>женщины</source>
        <translation>women</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: рейтинг, %2, %3, %4</source>
        <translation>%1: ranking, %2, %3, %4</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Импорт: запись в журнал…</source>
        <translation>Import: writing to the journal…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Импорт: прочитано %1 %</source>
        <translation>Import: %1 % read</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Импорт отменён: ничего не записано</source>
        <translation>Import cancelled: nothing was stored</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1: ошибка чтения: %2. Ничего не импортировано.</source>
        <translation>%1: read error: %2. Nothing was imported.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Импортировано результатов: %1, пропущено повторов: %2, новых спортсменов: %3</source>
        <translation>Results imported: %1, repeats skipped: %2, new athletes: %3</translation>
    </message>
    <message>
        <location filename="../src/app/journal/journal_window_pages.cpp" line="+10"/>
        <source>Экспорт журнала</source>
        <translation>Export the journal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Таблицы CSV</source>
        <translation>CSV tables</translation>
    </message>
    <message>
        <location filename="../src/app/journal/journal_window_new.cpp" line="+13"/>
        <source>Новый журнал</source>
        <translation>New journal</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/app/journal/journal_window_pages.cpp" line="+0"/>
        <source>Все файлы</source>
        <translation>All files</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>В этом файле уже был журнал: он открыт, ничего не перезаписано</source>
        <translation>That file already held a journal: it is open, nothing was overwritten</translation>
    </message>
    <message>
        <location filename="../src/app/journal/journal_window_pages.cpp" line="+17"/>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>strivola::app::ProfileModel</name>
    <message>
        <location filename="../src/app/journal/profile_model.cpp" line="+65"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Лучший результат</source>
        <translation>Best result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>От лучшего уровня</source>
        <translation>Of best level</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>От лучшего (с %1 %)</source>
        <translation>Of best (from %1 %)</translation>
    </message>
</context>
<context>
    <name>strivola::app::ProfilePage</name>
    <message>
        <location filename="../src/app/journal/profile_page.cpp" line="+30"/>
        <source>Лучшие результаты сезонов</source>
        <translation>Season&apos;s bests</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить профиль…</source>
        <translation>Save profile…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Печать профиля…</source>
        <translation>Print profile…</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>График не открывается: %1</source>
        <translation>The chart cannot be opened: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Уровень по сезонам</source>
        <translation>Level by season</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Профиль: %1</source>
        <translation>Profile: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Профиль %1</source>
        <translation>Profile %1</translation>
    </message>
</context>
<context>
    <name>strivola::app::RankModel</name>
    <message>
        <location filename="../src/app/journal/rank_model.cpp" line="+9"/>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Спортсмен</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Год рожд.</source>
        <translation>Born</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровень (муж.)</source>
        <translation>Level (men)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>strivola::app::ResultModel</name>
    <message>
        <location filename="../src/app/journal/result_model.cpp" line="+136"/>
        <location line="+31"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+40"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровень (муж.)</source>
        <translation>Level (men)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Нет такого вида у этого пола: «%1»; дистанция — от 200 до 100000 м</source>
        <translation>No such event for this sex: &quot;%1&quot;; a distance is from 200 to 100000 m</translation>
    </message>
</context>
<context>
    <name>strivola::app::SeasonModel</name>
    <message>
        <location filename="../src/app/journal/season_model.cpp" line="+41"/>
        <source>%1: %2, уровень %3</source>
        <translation>%1: %2, level %3</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>к %1: %2</source>
        <translation>since %1: %2</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
</context>
<context>
    <name>strivola::app::ServerDialog</name>
    <message>
        <location filename="../src/app/journal/server_dialog.cpp" line="+31"/>
        <source>Журнал на сервере</source>
        <translation>Journal on a server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сервер</source>
        <translation>Server</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>по умолчанию</source>
        <translation>default</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>База данных</source>
        <translation>Database</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>по имени пользователя</source>
        <translation>same as the user</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>по имени входа</source>
        <translation>same as the login name</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сервер:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>База данных:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пользователь:</source>
        <translation>User:</translation>
    </message>
</context>
<context>
    <name>strivola::app::TAboutPrgFrm</name>
    <message>
        <location filename="../src/app/help/about_prg.cpp" line="+39"/>
        <source> О программе</source>
        <translation> About</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Равноценные результаты</source>
        <translation>Equivalent results</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Версия: 1.0.  2006 г.</source>
        <translation>Version 1.0.  2006</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Проект</source>
        <translation>Project</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Свободная программа, лицензия MIT</source>
        <translation>Free software, MIT licence</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/app/start/screenshot.cpp" line="+214"/>
        <source>Документация: %1</source>
        <translation>Documentation: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Язык (после перезапуска):</source>
        <translation>Language (after a restart):</translation>
    </message>
</context>
<context>
    <name>strivola::app::TForm1</name>
    <message>
        <location filename="../src/app/main/main_window.cpp" line="+107"/>
        <source>Прогнозы</source>
        <translation>Forecasts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Инструкция</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Мужские классические виды</source>
        <translation>Men&apos;s classic events</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Женские классические виды</source>
        <translation>Women&apos;s classic events</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Произвольные дистанции бега</source>
        <translation>Running distances of your choice</translation>
    </message>
    <message>
        <location line="+13"/>
        <source> Дистанции </source>
        <translation> Distances </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Уровень для дистанций</source>
        <translation>Level for the distances</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Муж.</source>
        <translation>Men</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Жен.</source>
        <translation>Women</translation>
    </message>
    <message>
        <location line="+114"/>
        <location line="+5"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="-4"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Дистанция (м)</source>
        <translation>Distance (m)</translation>
    </message>
    <message>
        <location filename="../src/app/main/main_window_settings.cpp" line="+57"/>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось сохранить настройки в файл «%1». Они действуют до закрытия программы.</source>
        <translation>Could not save the settings to the file &quot;%1&quot;. They stay in force until the program closes.</translation>
    </message>
    <message>
        <location filename="../src/app/main/main_window_table.cpp" line="+45"/>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <location filename="../src/app/main/main_window_journal.cpp" line="+24"/>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Журнал спортсменов</source>
        <translation>Athletes&apos; journal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Журнал не открывается: %1</source>
        <translation>The journal does not open: %1</translation>
    </message>
</context>
<context>
    <name>strivola::app::TableWindow</name>
    <message>
        <location filename="../src/app/table/table_commands.cpp" line="+18"/>
        <source>Сохранить таблицу</source>
        <translation>Save the table</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>таблица.csv</source>
        <translation>table.csv</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Таблицы CSV</source>
        <translation>CSV tables</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Все файлы</source>
        <translation>All files</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось открыть печать: %1</source>
        <translation>Could not open printing: %1</translation>
    </message>
    <message>
        <location filename="../src/app/table/table_window.cpp" line="+29"/>
        <source>Таблица равноценных результатов</source>
        <translation>Table of equivalent results</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Мужчины</source>
        <translation>Men</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Женщины</source>
        <translation>Women</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Дистанция</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Построить</source>
        <translation>Build</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дистанция (м)</source>
        <translation>Distance (m)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Чей вид</source>
        <translation>Whose event</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>От</source>
        <translation>From</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>До</source>
        <translation>To</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <location line="+169"/>
        <source>В таблице не больше %1 строк: увеличьте шаг или сузьте диапазон</source>
        <translation>A table holds at most %1 rows: make the step larger or the range narrower</translation>
    </message>
</context>
<context>
    <name>strivola::forecast::ChartWindow</name>
    <message>
        <location filename="../src/forecast/chart_picture.cpp" line="+38"/>
        <source>не удалось нарисовать график</source>
        <translation>could not draw the chart</translation>
    </message>
    <message>
        <location filename="../src/forecast/chart_series.cpp" line="+57"/>
        <source>Мужчины: %1</source>
        <translation>Men: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Женщины: %1</source>
        <translation>Women: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Уровни мужчин и женщин</source>
        <translation>Men&apos;s and women&apos;s levels</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Мужчины</source>
        <translation>Men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Женщины</source>
        <translation>Women</translation>
    </message>
    <message>
        <location filename="../src/forecast/chart_view.h" line="+23"/>
        <source>График прогноза</source>
        <translation>Forecast chart</translation>
    </message>
    <message>
        <location filename="../src/forecast/chart_window.cpp" line="+56"/>
        <source>&amp;Вид:</source>
        <translation>&amp;Event:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Текущий год</source>
        <translation>Current year</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>%1 — мужчины %2, женщины %3</source>
        <translation>%1 — men %2, women %3</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Не удалось сохранить график в файл «%1»: %2</source>
        <translation>Could not save the chart to the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить график</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прогноз.png</source>
        <translation>Forecast.png</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Рисунок PNG</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Рисунок SVG</source>
        <translation>SVG image</translation>
    </message>
</context>
<context>
    <name>strivola::forecast::DatedChart</name>
    <message>
        <location filename="../src/forecast/dated_chart.cpp" line="+40"/>
        <source>График уровней</source>
        <translation>Levels chart</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Точка под указателем</source>
        <translation>Point under the pointer</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Легенда: %1</source>
        <translation>Legend: %1</translation>
    </message>
</context>
<context>
    <name>strivola::forecast::ForecastGrid</name>
    <message>
        <location filename="../src/forecast/forecast_grid.cpp" line="+63"/>
        <source>Вид</source>
        <translation>Event</translation>
    </message>
</context>
<context>
    <name>strivola::forecast::TPrognFrm</name>
    <message>
        <location filename="../src/forecast/progn_frm.cpp" line="+31"/>
        <source>Прогнозы мировых рекордов</source>
        <translation>World-record forecasts</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Мужские</source>
        <translation>Men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Женские</source>
        <translation>Women</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Прогноз: мужчины</source>
        <translation>Forecast: men</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прогноз: женщины</source>
        <translation>Forecast: women</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Другие годы</source>
        <translation>Other years</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Не удалось открыть график: %1</source>
        <translation>Could not open the chart: %1</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Настройка периода прогноза</source>
        <translation>Forecast period</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ошибка в формате чисел</source>
        <translation>Invalid number format</translation>
    </message>
</context>
<context>
    <name>strivola::forecast::TYearFrm</name>
    <message>
        <location filename="../src/forecast/year_frm.cpp" line="+19"/>
        <source>Период</source>
        <translation>Period</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Годы </source>
        <translation> Years </translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+12"/>
        <source>Интервал</source>
        <translation>Step</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Первый год</source>
        <translation>First year</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Последний год</source>
        <translation>Last year</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Изменить интервал</source>
        <translation>Change the step</translation>
    </message>
</context>
<context>
    <name>strivola::widgets::Module</name>
    <message>
        <location filename="../src/widgets/module.cpp" line="+39"/>
        <source>в %1 нет %2</source>
        <translation>%1 has no %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 не найден в %2</source>
        <translation>%1 not found in %2</translation>
    </message>
</context>
<context>
    <name>strivola::widgets::QtDialogs</name>
    <message>
        <location filename="../src/widgets/print_dialogs.cpp" line="+23"/>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Готовятся страницы к печати…</source>
        <translation>Preparing the pages for printing…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+75"/>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="-46"/>
        <source>Страниц в таблице: %1. Их подготовка к печати займёт время и память.</source>
        <translation>The table has %1 pages. Preparing them for printing takes time and memory.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Все страницы</source>
        <translation>All pages</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Страницы с</source>
        <translation>Pages from</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Первая страница</source>
        <translation>First page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Последняя страница</source>
        <translation>Last page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/widgets/dialogs.cpp" line="+63"/>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
</TS>
