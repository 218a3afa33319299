/*
 * Holds the layout of the program's tables and runs the SQL on them. makeTables builds the
 * definitions, and a Repository derives its column lists, parameter order and value conversions
 * from one of them, so a column that is not listed there is neither read nor written by field.
 * Writes of rows pass through normalised and then run; reads of rows go through select, which
 * brings driver values back to the declared types. Statements that cannot be prepared or executed
 * surface as DbError, whose message() has its own wording for duplicate keys.
 */
#include "app/shell/data/Tables.h"

#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace shell {

namespace {

using T = FieldType;

// The width is also the cut applied on writing, so a Text field declared with width 0 would lose
// its whole value.
FieldDef text(const char *name, int width = 20) { return {QLatin1String(name), T::Text, width}; }
FieldDef keyText(const char *name, int width) { return {QLatin1String(name), T::Text, width, true}; }
FieldDef memo(const char *name) { return {QLatin1String(name), T::Memo}; }
FieldDef integer(const char *name) { return {QLatin1String(name), T::Int}; }
FieldDef real(const char *name) { return {QLatin1String(name), T::Float}; }
FieldDef boolean(const char *name) { return {QLatin1String(name), T::Bool}; }
FieldDef date(const char *name) { return {QLatin1String(name), T::Date}; }

std::map<QString, TableDef> makeTables()
{
    std::map<QString, TableDef> t;
    // Names must be lower case here because tableDef lowers its argument before the look-up;
    // adding a name twice replaces the first definition.
    auto add = [&](const char *name, const char *key, QList<FieldDef> fields) {
        t[QLatin1String(name)] = {QLatin1String(name), QLatin1String(key), fields};
    };
    add("patient", "PK_PAT",
        {integer("FK_USE"), text("DOSSIER", 15), date("DATE_PAT"), keyText("NOM", 30),
         keyText("PRENOM", 30), date("BIRTHDT"), text("BIRTHPLACE", 30), text("SEXE", 1),
         text("ADRESSE", 60), text("CP", 15), text("VILLE", 30), text("TELOFF", 30),
         text("TELPRV", 30), integer("FK_PRO"), memo("NOTE"), text("POINTURE", 6),
         text("POIDS", 6), text("TAILLE", 6), text("FLAG", 1), integer("FLAG1"), integer("FLAG2"),
         integer("CLASSE"), integer("LIMIT_H"), integer("LIMIT_B"), integer("LIMIT_G"),
         integer("LIMIT_D")});
    add("examen", "PK_Exa",
        {integer("FK_Pat"), text("Intitule", 60), text("Poids", 6), text("Taille", 6),
         text("Pointure", 6), memo("Note"), integer("FK_USE"), integer("FK_PRE"), date("PRESCDT"),
         text("PRESC", 60), text("FichierDataDos", 12), integer("FK_PTH"), integer("Classe"),
         date("DATE_EXA"), integer("VP"), integer("FLAG1"), integer("FLAG2")});
    add("mesure", "PK_Mes",
        {{QStringLiteral("Heure"), T::Time}, memo("Note"), text("Type", 1), integer("NbImage"),
         real("Duree"), real("Frequence"), integer("FK_Exa"), integer("FK_Dat"), integer("FK_USE"),
         integer("FLAG1"), integer("FLAG2"), text("VIDEO_LEFT", 64), text("VIDEO_RIGHT", 64),
         boolean("DIAGONALE"), boolean("POST_SEQ")});
    // Built up in groups of equal type and width; the resulting order is also the column order in
    // SELECT and INSERT.
    QList<FieldDef> bilan{integer("FK_EXA"), memo("INTERRO")};
    for (const char *f : {"PIED_G", "PIED_D", "ARP_G", "ARP_D", "AVP_G", "AVP_D", "MI_G", "MI_D",
                          "BASSIN_V_G", "BASSIN_V_D", "EPAULES_G", "EPAULES_D", "MI_TAILLE",
                          "MI_RV", "ORTHESES", "STYPE", "SFORME", "DETAIL_AUTRE"})
        bilan << text(f);
    for (const char *f : {"ARPQ_G", "ARPQ_D"})
        bilan << text(f, 2);
    for (const char *f : {"GENOU_G", "GENOU_D", "GENOU_Q", "BASSIN_G", "BASSIN_D", "BASSIN_Q",
                          "MI_Q", "POINTURE_DECI"})
        bilan << text(f, 10);
    bilan << integer("POINTURE") << memo("DETAIL") << integer("FORMULES_META");
    for (const char *f : {"USURE_AI_G", "USURE_AI_D", "USURE_AE_G", "USURE_AE_D", "USURE_PI_G",
                          "USURE_PI_D", "USURE_PE_G", "USURE_PE_D", "CHAUSS_SPORT", "CHAUSS_VILLE",
                          "CHAUSS_TALON", "CHAUSS_PLAT", "CHAUSS_MES", "CHAUSS_MEDI", "CHAUSS_AUTRE"})
        bilan << boolean(f);
    add("bilan", "PK_BIL", bilan);
    add("bilanparam", "PK_PARAM", {integer("TYPE"), integer("COTE"), keyText("NOM", 20)});
    add("users", "PK_USE", {keyText("NOM", 30), text("PASS_WD", 128), date("EXPIRE_DATE")});
    add("pres", "PK_PRE",
        {keyText("NOM", 30), keyText("PRENOM", 30), text("ADRESSE", 60), text("CP", 15),
         text("VILLE", 30), text("TEL", 30), text("IDENT", 15)});
    add("path", "PK_PTH", {keyText("NOM", 60)});
    add("prof", "PK_PRO", {keyText("Nom", 60)});
    add("ville", "PK_Ville", {text("CP", 15), text("NOM_Ville", 30)});
    add("type", "PK_TYPE",
        {keyText("Code", 30), text("Duree", 5), integer("Freq"), integer("Nb_Mesures"),
         text("MES_1", 10), text("MES_2", 10), text("MES_3", 10), text("MES_4", 10),
         integer("FK_NORM_1"), integer("FK_NORM_2"), integer("FK_NORM_3"), integer("FK_NORM_4"),
         boolean("PRESSIONS")});
    add("stimulation", "PK_STIMU",
        {text("Nom1", 30), text("Nom2", 30), text("Nom3", 30), text("Nom4", 30), text("Nom5", 30),
         text("Nom6", 30)});
    add("condacq", "PK_COND", {keyText("NOM", 60)});
    add("docs", "PK_COURRIER",
        {text("DATE_COURRIER", 10), integer("FK_PAT"), text("CHEMIN", 255), integer("TYPE"),
         text("NOM", 255)});
    add("testseq", "PK_TEST",
        {keyText("Code", 255), integer("TypeAcq"), integer("Duree"), integer("Freq"),
         boolean("Clinimetrie"), boolean("JYC")});
    add("scenarseq", "PK_SCENAR",
        {integer("Module"), keyText("ListTest", 255), boolean("JYC"), integer("NbTest"),
         text("Entree", 255)});
    add("critereseq", "PK_CRITERE", {integer("FK_SCENAR"), memo("Texte"), text("Code", 255)});
    QList<FieldDef> norme{keyText("NOM", 30)};
    // Ten parameters with three endings each make 30 columns, from SURF_Min to AN02Y_Moy; TNormes
    // puts the same names together in its queries.
    for (const char *p : {"SURF", "LONG", "XMoy", "YMoy", "LFS", "VarVit", "VFY", "ROMBERG",
                          "AN02X", "AN02Y"})
        for (const char *end : {"_Min", "_Max", "_Moy"})
            norme << FieldDef{QLatin1String(p) + QLatin1String(end), T::Float};
    add("norme", "PK_NORME", norme);
    return t;
}

const std::map<QString, TableDef> &tables()
{
    // Built on the first call and not changed afterwards, so references handed out by tableDef
    // stay valid until the program ends.
    static const std::map<QString, TableDef> all = makeTables();
    return all;
}

} // namespace

// Case is ignored here, unlike in insert and update, which look up row fields by their exact
// spelling.
const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TableDef &tableDef(const QString &table)
{
    const auto it = tables().find(table.toLower());
    if (it == tables().end())
        throw std::invalid_argument("unknown table " + table.toStdString());
    return it->second;
}

QStringList programTables()
{
    // The map sorts by name, so the list is alphabetical and not in order of definition.
    QStringList names;
    for (const auto &[name, def] : tables())
        if (name != QLatin1String("norme")) // created with the engine's tables
            names << name;
    return names;
}

DbError::DbError(const QString &table, const QString &text, bool keyViolation)
    : std::runtime_error(text.toStdString())
    , m_table(table)
    , m_text(text)
    , m_keyViolation(keyViolation)
{
}

QString DbError::message() const { return m_keyViolation ? keyViolationMessage(m_table) : m_text; }

bool isKeyViolation(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // Code 19 is SQLite's general constraint error and also covers NOT NULL and foreign keys, so
    // it counts only when the text names UNIQUE.
    return code == QLatin1String("23505")                                  // PostgreSQL
           || code == QLatin1String("2067") || code == QLatin1String("1555") // SQLite, extended
           || (code == QLatin1String("19") && error.databaseText().contains(QLatin1String("UNIQUE")));
}

QString keyViolationMessage(const QString &table)
{
    const QString t = table.toLower();
    if (t == QLatin1String("patient"))
        return QStringLiteral("Patient existant ... Annuler les modifications et rechercher le patient !");
    if (t == QLatin1String("type") || t == QLatin1String("norme"))
        return QStringLiteral("Ce code est déjà utilisé ! Veuillez le modifier.");
    return QStringLiteral("Référence existante !");
}

// Keeps a reference to the definition, which must outlive the repository; those from tableDef do.
Repository::Repository(const QSqlDatabase &db, const TableDef &def)
    : m_db(db)
    , m_def(def)
{
}

QString Repository::columns() const
{
    // The key comes first, so select finds it at index 0 and field i at index i + 1.
    QStringList names{m_def.key};
    for (const FieldDef &f : m_def.fields)
        names << f.name;
    return names.join(QLatin1String(", "));
}

void Repository::fail(const QSqlQuery &query) const
{
    throw DbError(m_def.name, query.lastError().text(), isKeyViolation(query.lastError()));
}

QSqlQuery Repository::run(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(m_db);
    // Must be set before execution. It spares caching the rows, and the result can then be read
    // just once, forwards, with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query);
    // Values bind by position, so their order must match the question marks in the SQL.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(query);
    return query;
}

// Turns a value into what its column may store. A null value becomes a NULL of the column's type,
// except that key text becomes '' and Bool becomes false. Text is cut without trimming: a POIDS of
// "72.5 kg" with width 6 is stored as "72.5 k".
QVariant Repository::normalised(const FieldDef &field, const QVariant &value) const
{
    const bool blank = !value.isValid() || value.isNull();
    switch (field.type) {
    case FieldType::Text: {
        const QString s = blank ? QString() : value.toString().left(field.width);
        // Unique indexes treat NULLs as different from one another, so two rows with the same NOM
        // and a NULL PRENOM would not collide; '' makes them equal.
        if (s.isEmpty())
            return field.blankKey ? QVariant(QStringLiteral("")) : QVariant(QMetaType(QMetaType::QString));
        return s;
    }
    case FieldType::Memo:
        return blank || value.toString().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                   : QVariant(value.toString());
    case FieldType::Int:
        return blank ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value.toInt());
    case FieldType::Float:
        return blank ? QVariant(QMetaType(QMetaType::Double)) : QVariant(value.toDouble());
    case FieldType::Bool:
        return QVariant(!blank && value.toBool());
    case FieldType::Date: {
        // A date that cannot be read becomes NULL instead of failing the statement.
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case FieldType::Time: {
        const QTime t = value.toTime();
        return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QTime));
    }
    }
    return value;
}

std::optional<Row> Repository::find(int key) const
{
    // The key identifies one row at most; finding none gives nullopt, while a database error still
    // throws.
    const QList<Row> rows = select(m_def.key + QLatin1String(" = ?"), {key});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front();
}

QList<Row> Repository::select(const QString &condition, const QVariantList &values,
                              const QString &orderBy) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns(), m_def.name);
    if (!condition.isEmpty())
        sql += QLatin1String(" WHERE ") + condition;
    // There is always an ORDER BY, so a caller that names no order gets key order rather than
    // whatever the engine picks.
    sql += QLatin1String(" ORDER BY ") + (orderBy.isEmpty() ? m_def.key : orderBy);
    QSqlQuery query = run(sql, values);
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.insert(m_def.key, query.value(0).toInt());
        for (int i = 0; i < m_def.fields.size(); ++i) {
            const FieldDef &f = m_def.fields[i];
            QVariant v = query.value(i + 1);
            // SQLite has no boolean, date or time type of its own and hands back numbers or text,
            // so these are converted to the declared type. NULL is left alone, otherwise a missing
            // Bool could not be told from false.
            if (f.type == FieldType::Bool && !v.isNull())
                v = v.toBool();
            else if (f.type == FieldType::Date && !v.isNull())
                v = v.toDate();
            else if (f.type == FieldType::Time && !v.isNull())
                v = v.toTime();
            row.insert(f.name, v);
        }
        rows << row;
    }
    return rows;
}

int Repository::count(const QString &condition, const QVariantList &values) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + m_def.name;
    if (!condition.isEmpty())
        sql += QLatin1String(" WHERE ") + condition;
    QSqlQuery query = run(sql, values);
    const int n = query.next() ? query.value(0).toInt() : 0;
    // Releases the statement, since only its first row was read.
    query.finish();
    return n;
}

int Repository::insert(const Row &row) const
{
    QStringList names;
    QVariantList values;
    // Walking the definition rather than the row drops names the table does not have, and the key
    // with them. A field absent from the row is left to the database's default, key text excepted.
    for (const FieldDef &f : m_def.fields) {
        if (!row.contains(f.name))
            continue;
        names << f.name;
        values << normalised(f, row.value(f.name));
    }
    for (const FieldDef &f : m_def.fields) // blank key parts must not default to NULL
        if (f.blankKey && !row.contains(f.name)) {
            names << f.name;
            values << normalised(f, {});
        }
    const QString placeholders = QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(u',');
    // For path with a NOM this runs INSERT INTO path (NOM) VALUES (?) RETURNING PK_PTH, so the new
    // key comes back from the same statement and no second query is needed.
    QSqlQuery query = run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                              .arg(m_def.name, names.join(u','), placeholders, m_def.key),
                          values);
    if (!query.next())
        fail(query);
    const int key = query.value(0).toInt();
    query.finish();
    return key;
}

// Changes just the fields present in the row; key text that is absent keeps its stored value,
// whereas insert fills it with ''.
void Repository::update(int key, const Row &row) const
{
    QStringList sets;
    QVariantList values;
    for (const FieldDef &f : m_def.fields) {
        if (!row.contains(f.name))
            continue;
        sets << f.name + QLatin1String(" = ?");
        values << normalised(f, row.value(f.name));
    }
    // An UPDATE without assignments would be invalid SQL.
    if (sets.isEmpty())
        return;
    // The key goes in last because its question mark stands in the WHERE, after the assignments.
    values << key;
    run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_def.name, sets.join(u','), m_def.key),
        values);
}

void Repository::remove(int key) const { removeWhere(m_def.key + QLatin1String(" = ?"), {key}); }

// The condition is required, unlike in select and count: an empty one leaves a bare WHERE, which
// the database refuses, so it cannot empty the table.
void Repository::removeWhere(const QString &condition, const QVariantList &values) const
{
    run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_def.name, condition), values);
}

} // namespace shell
