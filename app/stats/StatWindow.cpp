/*
 * Counts patients per item of one subject and shows them as a bar chart or a table, with a
 * printout of either. The constructor reads the counters and the counts of each population into
 * m_counters and m_counts, so later clicks only pick among lists in memory. Option and population
 * buttons lead to redraw(), which passes through showCounts() to the chart; rbList leads to
 * showView(), which swaps the stacked views. report() uses showCounts() again on a separate chart,
 * so the printed bars follow the options set in the window.
 */
#include "app/stats/StatWindows.h"

#include "app/reports/StatsLayouts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/print/ReportSources.h"
#include "app/views/ChartPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stats {

namespace {

using shell::InterfaceLanguage;

// The counts the window shows as bars, with its options, on a chart of the window or of paper.
void showCounts(views::ChartPanel &chart, const TfmStat &window)
{
    // A reference into the window's m_counts, valid here because the window outlives the call and
    // its lists do not change after construction.
    const QList<Count> &counts = window.shown();
    views::ChartPanel::Bars bars;
    for (const Count &c : counts) {
        bars.categories << c.item;
        bars.values << c.patients;
    }
    bars.colours = barColours(counts.size(), window.cbColour->isChecked());
    // Without this the bars carry no texts; cbPercent matters only inside this branch.
    if (window.cbLabels->isChecked())
        bars.labels = barLabels(counts, window.cbPercent->isChecked());
    bars.relief = window.cb3D->isChecked();
    // The title functions return French texts, which are translated here as they reach the chart.
    chart.setTitle(InterfaceLanguage::text(populationTitle(window.population())));
    chart.setBars(bars, InterfaceLanguage::text(subjectTitle(window.subject())), InterfaceLanguage::text(QStringLiteral("Nombre de patients")));
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text, bool on)
{
    auto *b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setChecked(on);
    return b;
}

} // namespace

TfmStat::TfmStat(shell::TF_Data &data, Subject subject, PrintFlow print, QWidget *parent)
    : SmallDialog(parent)
    , m_data(data)
    , m_subject(subject)
    , m_print(std::move(print))
{
    setObjectName(QStringLiteral("fmStat"));
    setWindowTitle(subjectTitle(subject));
    const std::optional<int> user = restrictedUser(data.current());
    // Has to run before the counts are read, so that they are made from the uniform sizes.
    if (subject == Subject::ShoeSizes)
        normaliseShoeSizes(data, user);
    m_counters = counters(data, user);
    // The enumerator's value is the index into m_counts: Total 0, Men 1, Women 2. A subject
    // without populations gets empty lists for men and women; its population buttons are hidden,
    // so the user stays on Total.
    for (Population p : {Population::Total, Population::Men, Population::Women})
        m_counts[size_t(p)] = hasPopulations(subject) || p == Population::Total ? counts(data, subject, p, user) : QList<Count>{};

    auto *layout = new QVBoxLayout(this);
    auto *figures = new QGridLayout;
    const std::pair<const char *, int> rows[] = {{"Nombre de patients", m_counters.patients},
                                                 {"Nombre d'examens", m_counters.examinations},
                                                 {"Nombre de mesures", m_counters.measures}};
    QLabel *values[3];
    // Each figure takes two grid columns, caption then value: the examinations, with i = 1, sit in
    // columns 2 and 3. Column 6, after the last pair, takes the spare width.
    for (int i = 0; i < 3; ++i) {
        figures->addWidget(new QLabel(QString::fromUtf8(rows[i].first), this), 0, 2 * i);
        values[i] = new QLabel(QString::number(rows[i].second), this);
        values[i]->setStyleSheet(QStringLiteral("font-weight: bold"));
        figures->addWidget(values[i], 0, 2 * i + 1);
        figures->setColumnMinimumWidth(2 * i + 1, 60);
    }
    lPatients = values[0];
    lExamens = values[1];
    lMesures = values[2];
    figures->setColumnStretch(6, 1);
    layout->addLayout(figures);

    auto *choices = new QHBoxLayout;
    auto *view = new QGroupBox(this);
    auto *viewRow = new QHBoxLayout(view);
    rbGraph = radio(view, "rbGraph", QStringLiteral("Graphique"));
    rbList = radio(view, "rbList", QStringLiteral("Liste"));
    rbGraph->setChecked(true);
    viewRow->addWidget(rbGraph);
    viewRow->addWidget(rbList);
    choices->addWidget(view);
    m_options = new QWidget(this);
    auto *options = new QHBoxLayout(m_options);
    options->setContentsMargins(0, 0, 0, 0);
    cb3D = check(m_options, "cb3D", QStringLiteral("3D"), false);
    cbPercent = check(m_options, "cbPercent", QStringLiteral("Pourcentages"), true);
    cbLabels = check(m_options, "cbLabels", QStringLiteral("Libellés"), true);
    cbColour = check(m_options, "cbColour", QStringLiteral("Colorier"), false);
    for (QCheckBox *c : {cb3D, cbLabels, cbPercent, cbColour})
        options->addWidget(c);
    auto *populations = new QGroupBox(m_options);
    populations->setObjectName(QStringLiteral("gbPopulation"));
    auto *populationRow = new QHBoxLayout(populations);
    rbTotal = radio(populations, "rbTotal", QStringLiteral("Total"));
    rbMen = radio(populations, "rbMen", QStringLiteral("Hommes"));
    rbWomen = radio(populations, "rbWomen", QStringLiteral("Femmes"));
    rbTotal->setChecked(true);
    auto *populationGroup = new QButtonGroup(this);
    for (QRadioButton *b : {rbTotal, rbMen, rbWomen}) {
        populationRow->addWidget(b);
        populationGroup->addButton(b);
    }
    // Hidden and not left out, because population() reads these buttons for every subject.
    populations->setVisible(hasPopulations(subject));
    options->addWidget(populations);
    choices->addWidget(m_options);
    choices->addStretch();
    layout->addLayout(choices);

    m_views = new QStackedWidget(this);
    Chart = new views::ChartPanel(m_views);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setMinimumSize(760, 440);
    sgList = new QTableWidget(m_views);
    sgList->setObjectName(QStringLiteral("sgList"));
    sgList->setColumnCount(2);
    sgList->setHorizontalHeaderLabels({subjectTitle(subject), QStringLiteral("Nombre de patients")});
    sgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgList->verticalHeader()->hide();
    sgList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The table is filled once, with the totals. It does not follow the population buttons, which
    // are hidden together with m_options while the list is shown.
    const QList<Count> &total = m_counts[size_t(Population::Total)];
    sgList->setRowCount(int(total.size()));
    for (int r = 0; r < total.size(); ++r) {
        sgList->setItem(r, 0, new QTableWidgetItem(total[r].item));
        auto *n = new QTableWidgetItem(QString::number(total[r].patients));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgList->setItem(r, 1, n);
    }
    m_views->addWidget(Chart);
    m_views->addWidget(sgList);
    layout->addWidget(m_views, 1);

    // Changing population emits toggled from both the button left and the button chosen, so
    // redraw() runs twice for one click. That is harmless, as it rebuilds the chart from the
    // current state each time.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cb3D, cbPercent, cbLabels, cbColour, rbTotal, rbMen, rbWomen})
        connect(b, &QAbstractButton::toggled, this, &TfmStat::redraw);
    // The two view buttons exclude each other, so watching rbList alone catches both directions.
    connect(rbList, &QRadioButton::toggled, this, &TfmStat::showView);
    shell::FinishClosableWindow(this, layout, [this] {
        // The button is looked up by its object name when the action runs, so that name must stay
        // the same wherever it is set. It is disabled until the print flow returns, which keeps a
        // second click from starting another printout meanwhile.
        QPushButton *button = findChild<QPushButton *>(QStringLiteral("B_Print"));
        button->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const reports::Report r = report();
        // The normal pointer comes back before the print flow starts, since that flow may open a
        // window the user has to work in.
        QApplication::restoreOverrideCursor();
        m_print(r, this);
        button->setEnabled(true);
    });
    // The boxes were given their first state before they were connected, so the first drawing is
    // asked for here.
    redraw();
}

Population TfmStat::population() const
{
    // Total is the fallback, so a valid index into m_counts comes out even if none of the three
    // buttons is checked.
    return rbMen->isChecked() ? Population::Men : rbWomen->isChecked() ? Population::Women : Population::Total;
}

const QList<Count> &TfmStat::shown() const { return m_counts[size_t(population())]; }

void TfmStat::redraw()
{
    // The percentages only mean something on the bars' texts.
    cbPercent->setEnabled(cbLabels->isChecked());
    showCounts(*Chart, *this);
}

void TfmStat::showView()
{
    const bool list = rbList->isChecked();
    // The cast gives both branches of the conditional the common type QWidget; the two widget
    // classes have none of their own.
    m_views->setCurrentWidget(list ? static_cast<QWidget *>(sgList) : Chart);
    m_options->setVisible(!list);
}

reports::Report TfmStat::report() const
{
    const reports::PracticeBlock practice = shell::practiceBlock(m_data);
    if (rbList->isChecked())
        return reports::statisticsList(practice, m_subject, m_counts[size_t(Population::Total)]);
    // The chart drawn again at the page's size, where its texts read at print size.
    views::ChartPanel paper;
    // Reads the options from this window but draws on the panel made for paper, so the visible
    // chart is not resized or changed.
    showCounts(paper, *this);
    // Laid out at 5 pixels per millimetre, then pictured at twice that size, which gives 10 per
    // millimetre. A chart 180 mm wide is laid out over 900 pixels and its picture is 1800 wide:
    // the layout sets how large the texts look, the doubling only adds sharpness.
    paper.layOutAt((reports::statisticsChartMm() * 5).toSize());
    return reports::statisticsChart(practice, m_subject, m_counters, paper.picture(paper.size() * 2));
}

} // namespace stats
