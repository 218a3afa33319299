/*
 * Builds two checkable buttons and turns their clicks into a request for a filter, sent out as
 * chosen(). display() sets both checks from the filter it is given, so the two buttons end up
 * showing at most one as down.
 */
#include "app/shell/analysis/FilterButtons.h"

#include "engine/include/karvel.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace shell {

FilterButtons::FilterButtons(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char *name, const QString &caption, const QString &hint, int filter) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        b->setCheckable(true);
        // A release passes false and asks for no filter. Since clicked stays silent on
        // setChecked(), display() cannot loop back into a request.
        connect(b, &QToolButton::clicked, this, [this, filter](bool on) { emit chosen(on ? filter : KV_FILTER_NONE); });
        layout->addWidget(b);
        return b;
    };
    m_low = button("B_Filtre1", QStringLiteral("PB"), QStringLiteral("Filtre Passe Bas < 0.4 Hz"), KV_FILTER_LOW_PASS);
    m_high = button("B_Filtre2", QStringLiteral("PH"), QStringLiteral("Filtre Passe Haut > 0.4 Hz"), KV_FILTER_HIGH_PASS);
}

void FilterButtons::display(int filter)
{
    m_low->setChecked(filter == KV_FILTER_LOW_PASS);
    m_high->setChecked(filter == KV_FILTER_HIGH_PASS);
}

} // namespace shell
