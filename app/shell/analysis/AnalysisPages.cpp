/*
 * Supplies the analysis tabs as an ordered list of factories, so no page exists until its factory
 * is called with a context and a parent.
 */
#include "app/shell/analysis/AnalysisPages.h"

#include "app/shell/analysis/ComparisonPage.h"
#include "app/shell/analysis/DetailPage.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/PendingPage.h"
#include "app/shell/analysis/SequentialPage.h"
#include "app/shell/print/ComposerPage.h"

namespace shell {

namespace {

template <class Page>
PageMaker page()
{
    return [](PageContext &context, QWidget *parent) { return new Page(context, parent); };
}

PageMaker pending(const char *caption)
{
    // The lambda keeps the bare pointer and converts it at each call, so the caption must outlive
    // the list, as a string literal does.
    return [caption](PageContext &context, QWidget *parent) { return new PendingPage(QString::fromUtf8(caption), context, parent); };
}

} // namespace

const QList<PageMaker> &analysisPages()
{
    static const QList<PageMaker> pages{
        page<DetailPage>(),
        page<SequentialPage>(),
        page<GraphPage>(),
        page<ComparisonPage>(),
        pending("Interprétation"),
        page<ComposerPage>(),
        pending("Vidéo"),
        pending("Courrier"),
    };
    return pages;
}

} // namespace shell
