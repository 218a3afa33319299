/*
 * Holds the edit state and the guarded database writes that the record levels build on. A derived
 * level hands its write or erase as a function, and a DbError becomes a message and a refusal
 * instead of leaving the method.
 */
#include "app/shell/records/RecordLevel.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/records/RecordPrompts.h"

namespace shell {

// An untouched mask such as "  /  /    " is reduced to nothing and counts as blank.
bool dateBlank(const QString &typed) { return typed.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty(); }

RecordLevel::RecordLevel(TF_Data &data, RecordPrompts &prompts, QObject *parent)
    : QObject(parent)
    , m_data(data)
    , m_prompts(prompts)
{
}

void RecordLevel::setEditing(bool on)
{
    m_editing = on;
    emit editingChanged(on);
}

// On failure neither m_editing nor m_creating changes, so the user can correct the form and
// validate again as the same kind of write. On success m_creating is read before it is cleared,
// because the result depends on it.
Validation RecordLevel::validated(const std::function<void()> &write)
{
    try {
        write();
    } catch (const DbError &e) {
        m_prompts.message(e.message());
        return Validation::Refused;
    }
    const bool created = m_creating;
    m_creating = false;
    setEditing(false);
    return created ? Validation::Created : Validation::Saved;
}

bool RecordLevel::confirmedDelete(const QString &question, const std::function<void()> &erase)
{
    if (!m_prompts.confirm(question))
        return false;
    try {
        erase();
    } catch (const DbError &e) {
        m_prompts.message(e.message());
        return false;
    }
    return true;
}

// True means refused, so callers negate it before going on to the confirmation.
bool RecordLevel::shownRefused(bool shown)
{
    if (shown)
        m_prompts.message(kInUse);
    return shown;
}

bool RecordLevel::foreignRefused(bool foreign, const QString &programName)
{
    if (foreign)
        m_prompts.message(InterfaceLanguage::text(QStringLiteral("Suppression impossible depuis le logiciel %1 : %2"))
                              .arg(programName, InterfaceLanguage::text(TF_Data::foreignText())));
    return foreign;
}

} // namespace shell
