/*
 * Builds the clinical, shoe and orthoses groups and copies a Bilan row into their widgets and
 * back. Constant tables of column names drive the work: the builders create a widget for each
 * entry and file it by parameter position or column name, and show() and row() walk the same
 * containers, so an added table entry is loaded and stored without further code. The order in the
 * constructor matters: choices is sized first, two builders fill complementary parts of it, and
 * fillLists() then needs every entry to have its widgets.
 */
#include "app/shell/main/ClinicalExam.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/main/FormFields.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// A check box: the column it is kept in and its French caption, which is also the key for the
// translation. In the wear table the right side has no text, because the caption of a zone is read
// from its left entry only.
struct Flag
{
    const char *field;
    const char *text;
};

// Shoe wear by zone, left then right.
const Flag kWear[][2] = {{{"USURE_AI_G", "Antéro interne"}, {"USURE_AI_D", nullptr}},
                         {{"USURE_AE_G", "Antéro externe"}, {"USURE_AE_D", nullptr}},
                         {{"USURE_PI_G", "Postéro interne"}, {"USURE_PI_D", nullptr}},
                         {{"USURE_PE_G", "Postéro externe"}, {"USURE_PE_D", nullptr}}};

// The order is also the layout: the boxes are placed three to a line as listed.
const Flag kFootwear[] = {{"CHAUSS_SPORT", "Sport"},     {"CHAUSS_VILLE", "Ville"},     {"CHAUSS_TALON", "A talon"},
                          {"CHAUSS_PLAT", "Plates"},     {"CHAUSS_MES", "Sur mesure"}, {"CHAUSS_MEDI", "Médicales"},
                          {"CHAUSS_AUTRE", "Autre"}};

// The position in this array is the button id, and that id is what FORMULES_META stores.
// Reordering the names would change the meaning of rows already saved.
const char *const kFootShapes[] = {"Pied grec", "Pied carré", "Pied égyptien"};

// The stored value stays shown even when today's lists (another language, a renamed entry)
// no longer hold it.
void selectChoice(QComboBox *box, const QString &value)
{
    // An empty value finds the blank entry that fillLists() puts first. An unknown one is added at
    // the end and stays in the list until the next refill.
    int index = box->findText(value);
    if (index < 0) {
        box->addItem(value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The blank entry becomes a null value, so "no choice" is stored as null and not as an empty text.
QVariant choiceValue(const QComboBox *box)
{
    return box->currentText().isEmpty() ? QVariant() : QVariant(box->currentText());
}

} // namespace

const QList<ClinicalParameter> &clinicalParameters()
{
    // The number is the TYPE of the parameter's list in the bilanparam table. The position here is
    // the index into ClinicalExam::choices, so both builders, show() and row() must use this same
    // order. A null second field marks a single list and decides which group shows it.
    static const QList<ClinicalParameter> parameters{
        {1, "PIED_G", "PIED_D", nullptr},         {2, "ARP_G", "ARP_D", nullptr},
        {3, "AVP_G", "AVP_D", nullptr},           {4, "MI_G", "MI_D", nullptr},
        {5, "GENOU_G", "GENOU_D", "GENOU_Q"},     {6, "BASSIN_G", "BASSIN_D", "BASSIN_Q"},
        {7, "BASSIN_V_G", "BASSIN_V_D", nullptr}, {8, "EPAULES_G", "EPAULES_D", nullptr},
        {9, "MI_TAILLE", "MI_RV", "MI_Q"},        {10, "ORTHESES", nullptr, nullptr},
        {11, "STYPE", nullptr, nullptr}};
    return parameters;
}

// Gives the wear boxes zone by zone, left before right, then the footwear, 15 pairs in all.
// Untranslated, the first is USURE_AI_G with "Usure Antéro interne (G)".
QList<std::pair<QString, QString>> clinicalFlags()
{
    QList<std::pair<QString, QString>> flags;
    const QString wear = InterfaceLanguage::text(QStringLiteral("Usure"));
    for (const auto &zone : kWear) {
        const QString text = InterfaceLanguage::text(QString::fromUtf8(zone[0].text));
        // Both texts go into one arg() call, which replaces them in a single pass, so a percent
        // sign in a translation is not taken for a place marker.
        flags << std::pair{QString::fromLatin1(zone[0].field), QStringLiteral("%1 %2 (G)").arg(wear, text)}
              << std::pair{QString::fromLatin1(zone[1].field), QStringLiteral("%1 %2 (D)").arg(wear, text)};
    }
    const QString shoes = InterfaceLanguage::text(QStringLiteral("Chaussures"));
    for (const Flag &f : kFootwear)
        flags << std::pair{QString::fromLatin1(f.field), shoes + QStringLiteral(" : ") + InterfaceLanguage::text(QString::fromUtf8(f.text))};
    return flags;
}

ClinicalExam::ClinicalExam(TF_Data &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("ClinicalExam"));
    // The builders write into choices by index, so it must have its full size before they run.
    choices.resize(clinicalParameters().size());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildClinicalGroup(), 3);
    auto *right = new QVBoxLayout;
    right->addWidget(buildShoeGroup());
    right->addWidget(buildOrthosesGroup());
    layout->addLayout(right, 2);
    fillLists();
    // Comes after the builders because it works through m_fields, which they fill.
    setEditing(false);
}

QWidget *ClinicalExam::buildClinicalGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Examen clinique"), this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Gauche"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Droit"), group), 0, 2);
    int line = 1;
    // Each box is entered in m_fields as it is created; a widget left out of that list would not
    // follow setEditing().
    const auto combo = [&] {
        auto *box = new QComboBox(group);
        box->setMinimumContentsLength(12);
        m_fields << box;
        return box;
    };
    for (int i = 0; i < choices.size(); ++i) {
        const ClinicalParameter &p = clinicalParameters()[i];
        if (!p.right)
            continue; // single lists belong to the orthoses group
        Choices &c = choices[i];
        // A braced list is evaluated from left to right, so the left box is created before the
        // right one and comes first in the default tab order.
        c = {new QLabel(group), combo(), combo()};
        grid->addWidget(c.caption, line, 0);
        grid->addWidget(c.left, line, 1);
        grid->addWidget(c.right, line, 2);
        if (p.quantity) {
            auto *amount = new QLineEdit(group);
            amount->setMaxLength(10);
            amount->setMaximumWidth(70);
            amount->setToolTip(QStringLiteral("Mesure"));
            // Filed under its column name, which is all show() and row() need to load and store
            // it.
            quantities.insert(QLatin1String(p.quantity), amount);
            m_fields << amount;
            grid->addWidget(amount, line, 3);
        }
        ++line;
    }
    // The rear-foot angle is typed for each side (two characters: degrees).
    auto *angles = new QHBoxLayout;
    // These two columns are not in the parameter table, but sharing the quantities map gets them
    // loaded and stored with the other amounts.
    for (const char *field : {"ARPQ_G", "ARPQ_D"}) {
        auto *angle = new QLineEdit(group);
        angle->setMaxLength(2);
        angle->setMaximumWidth(40);
        angle->setValidator(new QIntValidator(0, 99, angle));
        quantities.insert(QLatin1String(field), angle);
        m_fields << angle;
        angles->addWidget(angle);
        angles->addWidget(new QLabel(QStringLiteral("°"), group));
    }
    angles->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Angle arrière-pied"), group), line, 0);
    grid->addLayout(angles, line, 1, 1, 2);
    ++line;

    auto *shapes = new QHBoxLayout;
    footShape = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *choice = new QRadioButton(QString::fromUtf8(kFootShapes[i]), group);
        footShape->addButton(choice, i);
        m_fields << choice;
        shapes->addWidget(choice);
    }
    shapes->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Formule métatarsienne"), group), line, 0);
    grid->addLayout(shapes, line, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The empty row after the last one takes the spare height, which keeps the filled rows
    // together at the top.
    grid->setRowStretch(line + 1, 1);
    return group;
}

QWidget *ClinicalExam::buildShoeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Examen des chaussures"), this);
    auto *layout = new QVBoxLayout(group);
    auto *size = new QHBoxLayout;
    T_PointureChauss = new QLineEdit(group);
    T_PointureChauss->setValidator(new QIntValidator(0, 99, T_PointureChauss));
    T_PointureChauss->setMaximumWidth(50);
    T_PointureDeci = new QLineEdit(group);
    T_PointureDeci->setMaxLength(10);
    T_PointureDeci->setMaximumWidth(60);
    T_PointureDeci->setToolTip(QStringLiteral("Demi ou tiers de pointure"));
    size->addWidget(new QLabel(QStringLiteral("Pointure"), group));
    size->addWidget(T_PointureChauss);
    size->addWidget(T_PointureDeci);
    size->addStretch();
    layout->addLayout(size);

    auto *wear = new QGridLayout;
    wear->addWidget(new QLabel(QStringLiteral("Usure"), group), 0, 0);
    wear->addWidget(new QLabel(QStringLiteral("Gauche"), group), 0, 1);
    wear->addWidget(new QLabel(QStringLiteral("Droit"), group), 0, 2);
    // Row 0 and column 0 hold the captions, hence the + 1 on both. The loop limits match the size
    // of kWear.
    for (int zone = 0; zone < 4; ++zone) {
        wear->addWidget(new QLabel(QString::fromUtf8(kWear[zone][0].text), group), zone + 1, 0);
        for (int side = 0; side < 2; ++side) {
            auto *box = new QCheckBox(group);
            flags.insert(QLatin1String(kWear[zone][side].field), box);
            m_fields << box;
            wear->addWidget(box, zone + 1, side + 1);
        }
    }
    layout->addLayout(wear);

    auto *worn = new QGridLayout;
    int i = 0;
    for (const Flag &f : kFootwear) {
        auto *box = new QCheckBox(QString::fromUtf8(f.text), group);
        flags.insert(QLatin1String(f.field), box);
        m_fields << box;
        worn->addWidget(box, i / 3, i % 3);
        ++i;
    }
    T_DetailAutre = new QLineEdit(group);
    T_DetailAutre->setMaxLength(20);
    T_DetailAutre->setPlaceholderText(QStringLiteral("Autre"));
    m_fields << T_DetailAutre;
    worn->addWidget(T_DetailAutre, i / 3, i % 3, 1, 3 - i % 3);
    layout->addLayout(worn);
    TM_Detail = new QPlainTextEdit(group);
    TM_Detail->setPlaceholderText(QStringLiteral("Détail"));
    TM_Detail->setMaximumHeight(70);
    layout->addWidget(TM_Detail);
    m_fields << T_PointureChauss << T_PointureDeci;
    return group;
}

QWidget *ClinicalExam::buildOrthosesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Orthèses"), this);
    auto *form = new QGridLayout(group);
    int line = 0;
    for (int i = 0; i < choices.size(); ++i) {
        // The opposite test to the one in buildClinicalGroup(): between them the two builders fill
        // every entry of choices exactly once.
        if (clinicalParameters()[i].right)
            continue;
        Choices &c = choices[i];
        // The null right box is what fillLists() tests to skip the second list.
        c = {new QLabel(group), new QComboBox(group), nullptr};
        m_fields << c.left;
        form->addWidget(c.caption, line, 0);
        form->addWidget(c.left, line, 1);
        ++line;
    }
    T_Forme = new QLineEdit(group);
    T_Forme->setMaxLength(20);
    m_fields << T_Forme;
    form->addWidget(new QLabel(QStringLiteral("Forme"), group), line, 0);
    form->addWidget(T_Forme, line, 1);
    form->setColumnStretch(1, 1);
    return group;
}

// Can be called again at any time, for instance after the lists were reloaded: the boxes are
// refilled and the choices on screen are kept. In the table, COTE 0 holds the caption, 1 the left
// or single list and 2 the right one.
void ClinicalExam::fillLists()
{
    const Repository lists = m_data.table(QStringLiteral("bilanparam"));
    const auto refill = [&](QComboBox *box, int type, int side) {
        // Read before clear(), which would lose it. If the new list no longer has this text,
        // selectChoice() adds it back.
        const QString kept = box->currentText();
        box->clear();
        // The blank first entry lets the user withdraw a choice.
        box->addItem(QString());
        for (const Row &r : lists.select(QStringLiteral("TYPE = ? AND COTE = ?"), {type, side}, QStringLiteral("PK_PARAM")))
            box->addItem(r.value(QStringLiteral("NOM")).toString());
        selectChoice(box, kept);
    };
    for (int i = 0; i < choices.size(); ++i) {
        const int type = clinicalParameters()[i].type;
        const QList<Row> caption = lists.select(QStringLiteral("TYPE = ? AND COTE = 0"), {type}, QStringLiteral("PK_PARAM"));
        choices[i].caption->setText(caption.isEmpty() ? QString() : caption.front().value(QStringLiteral("NOM")).toString());
        refill(choices[i].left, type, 1);
        if (choices[i].right)
            refill(choices[i].right, type, 2);
    }
}

// Without a Bilan row every lookup gives a null value, so the same code empties the form: blank
// choices and texts, boxes unticked, no foot shape.
void ClinicalExam::show(const std::optional<Row> &bilan)
{
    const auto v = [&](const QString &field) { return bilan ? bilan->value(field) : QVariant(); };
    for (int i = 0; i < choices.size(); ++i) {
        const ClinicalParameter &p = clinicalParameters()[i];
        selectChoice(choices[i].left, v(QLatin1String(p.left)).toString());
        if (p.right)
            selectChoice(choices[i].right, v(QLatin1String(p.right)).toString());
    }
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it)
        it.value()->setText(v(it.key()).toString());
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        it.value()->setChecked(v(it.key()).toBool());
    // No foot shape was chosen until one is stored: the first one is not a default.
    const QVariant formula = v(QStringLiteral("FORMULES_META"));
    // An exclusive group does not let its checked button be unchecked, so the shape of the
    // previous row could not be cleared without lifting the rule for a moment.
    footShape->setExclusive(false);
    // The null test is needed because a null value converts to 0, which is the id of the first
    // shape.
    for (QAbstractButton *b : footShape->buttons())
        b->setChecked(!formula.isNull() && footShape->id(b) == formula.toInt());
    footShape->setExclusive(true);
    // A size of 0 is shown as an empty field, the counterpart of row(), which stores an empty
    // field as 0.
    const int shoe = v(QStringLiteral("POINTURE")).toInt();
    T_PointureChauss->setText(shoe > 0 ? QString::number(shoe) : QString());
    T_PointureDeci->setText(v(QStringLiteral("POINTURE_DECI")).toString());
    T_DetailAutre->setText(v(QStringLiteral("DETAIL_AUTRE")).toString());
    T_Forme->setText(v(QStringLiteral("SFORME")).toString());
    TM_Detail->setPlainText(v(QStringLiteral("DETAIL")).toString());
}

// Reads back what show() displays, under the same column names; a field added to one must be added
// to the other. It only collects values, and saving them is up to the caller.
Row ClinicalExam::row() const
{
    Row row;
    for (int i = 0; i < choices.size(); ++i) {
        const ClinicalParameter &p = clinicalParameters()[i];
        row.insert(QLatin1String(p.left), choiceValue(choices[i].left));
        if (p.right)
            row.insert(QLatin1String(p.right), choiceValue(choices[i].right));
    }
    // An amount left blank is stored as an empty text, unlike a blank choice, which is stored as
    // null.
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it)
        row.insert(it.key(), it.value()->text().trimmed());
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        row.insert(it.key(), it.value()->isChecked());
    // checkedId() is -1 when no button is chosen. That becomes null, which show() reads as no
    // shape, whereas 0 is a real choice.
    row.insert(QStringLiteral("FORMULES_META"), footShape->checkedId() >= 0 ? QVariant(footShape->checkedId()) : QVariant());
    row.insert(QStringLiteral("POINTURE"), T_PointureChauss->text().toInt());
    row.insert(QStringLiteral("POINTURE_DECI"), T_PointureDeci->text().trimmed());
    row.insert(QStringLiteral("DETAIL_AUTRE"), T_DetailAutre->text().trimmed());
    row.insert(QStringLiteral("SFORME"), T_Forme->text().trimmed());
    row.insert(QStringLiteral("DETAIL"), TM_Detail->toPlainText());
    return row;
}

// Enables or greys the widgets the builders registered. The detail memo is not among them and goes
// through setMemoEditing() like the other notes.
void ClinicalExam::setEditing(bool on)
{
    for (QWidget *w : m_fields)
        w->setEnabled(on);
    setMemoEditing(TM_Detail, on);
}

} // namespace shell
