#pragma once

#include <QList>

#include <functional>

class QWidget;

namespace shell {

class MainPage;
struct PageContext;

using PageMaker = std::function<MainPage *(PageContext &, QWidget *parent)>;

// The main window's analysis tabs, in their order after the record tabs. A new page is one
// class and one line here.
const QList<PageMaker> &analysisPages();

} // namespace shell
