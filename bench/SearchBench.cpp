// The search dialog on a practice of 100 000 patients: opening its list, and one keystroke
// (nearest surname, the patient made current, its examinations and measures read).

#include "app/shell/data/DataModule.h"
#include "app/shell/search/PatientIndex.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kPatients = 100000;

// Members are destroyed in reverse order, so the data module goes before the scratch database it
// was opened on. A null data member also marks a backend that could not be opened.
struct Practice
{
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<shell::TF_Data> data;
};

// One scratch database per engine, filled once.
Practice *practice(Backend backend)
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count. Keeping the practice for the life of the process means the 100 000 patients
    // are inserted once per backend.
    static std::map<Backend, std::unique_ptr<Practice>> made;
    auto &p = made[backend];
    if (p)
        return p->data ? p.get() : nullptr;
    // The entry is stored before anything can fail, so a later call finds it with null data and
    // returns nullptr without trying again.
    p = std::make_unique<Practice>();
    p->scratch = std::make_unique<ScratchDatabase>(backend);
    if (!p->scratch->location())
        return nullptr;
    p->data = std::make_unique<shell::TF_Data>();
    QString error;
    if (!p->data->open(*p->scratch->location(), shell::StartupSettings{}, &error)) {
        p->data.reset();
        return nullptr;
    }
    QSqlDatabase db = p->data->db();
    // The fixed seed and the plain modulo below give the same patients in every run and for both
    // backends, which keeps their timings comparable.
    std::mt19937 random(7);
    const char *syllables[] = {"MA", "RI", "DU", "PON", "LE", "BER", "GA", "TI", "NO", "RO", "SA", "VI", "CHE", "LOU"};
    // One transaction spans all 200 000 inserts; without it each insert would be committed on its
    // own, which is far slower.
    db.transaction();
    QSqlQuery patient(db), exam(db);
    patient.prepare(QStringLiteral("INSERT INTO patient (NOM, PRENOM, BIRTHDT) VALUES (?, ?, ?)"));
    exam.prepare(QStringLiteral("INSERT INTO examen (FK_Pat, DATE_EXA, Intitule) VALUES (?, ?, ?)"));
    for (int i = 0; i < kPatients; ++i) {
        QString nom;
        // Three of 14 syllables give 14 * 14 * 14 = 2744 possible surnames, so about 36 patients
        // share each one.
        for (int s = 0; s < 3; ++s)
            nom += QLatin1String(syllables[random() % 14]);
        // Values are bound by position, so their order must follow the column list of the prepared
        // statement.
        patient.addBindValue(nom);
        patient.addBindValue(QStringLiteral("P%1").arg(i));
        patient.addBindValue(QDate(1940, 1, 1).addDays(int(random() % 25000)));
        patient.exec();
        // Relies on the new database numbering patients from 1 in insertion order: patient i gets
        // key i + 1.
        exam.addBindValue(i + 1);
        exam.addBindValue(QDate(2024, 1, 1).addDays(i % 700));
        exam.addBindValue(QStringLiteral("Bilan"));
        exam.exec();
    }
    db.commit();
    return p.get();
}

void OpenList(benchmark::State &state, Backend backend)
{
    Practice *p = practice(backend);
    if (!p) {
        // Returning before the loop reports the backend as skipped and lets the remaining
        // benchmarks run.
        state.SkipWithError("database not available");
        return;
    }
    shell::PatientIndex index;
    for (auto _ : state) {
        index.load(p->data->db());
        benchmark::DoNotOptimize(index.size());
    }
    state.counters["patients"] = index.size();
}

void Keystroke(benchmark::State &state, Backend backend)
{
    Practice *p = practice(backend);
    if (!p) {
        state.SkipWithError("database not available");
        return;
    }
    shell::PatientIndex index;
    // Loaded outside the loop, so a keystroke's time does not include opening the list.
    index.load(p->data->db());
    const QStringList typed{QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mar"), QStringLiteral("mari"),
                            QStringLiteral("p"), QStringLiteral("po"), QStringLiteral("pon"), QStringLiteral("v")};
    int k = 0;
    for (auto _ : state) {
        // Cycles through the eight entries, mixing a growing prefix (m to mari) with jumps to
        // another letter. The row is used without a check, which needs a list that is not empty.
        const int row = index.nearest(typed[k++ % typed.size()]);
        const int key = index.at(row).key;
        p->data->current().setPatient(key);
        const auto exams = p->data->table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {key},
                                                                           QStringLiteral("DATE_EXA, PK_Exa"));
        benchmark::DoNotOptimize(exams.size());
    }
}

BENCHMARK_CAPTURE(OpenList, SQLite, Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, SQLite, Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenList, PostgreSQL, Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, PostgreSQL, Backend::PostgreSQL)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set up ahead of QApplication, and so before a benchmark opens its database.
    TestHome::instance();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
