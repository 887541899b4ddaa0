#pragma once

#include "platform/framework/LDataBrowser.h"
#include "platform/qt/CQtDataBrowser.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <string>

// Types the text into the cell of the item and the column and leaves the cell,
// as the user does: the view's editor hands its text over when the edit closes.
inline void TypeIntoCell(LDataBrowser& browser, LDataBrowserItem* item, DataBrowserPropertyID column,
                         const std::string& text)
{
    ASSERT_TRUE(browser.OpenEditSession(item, column));
    auto& imp = dynamic_cast<CQtDataBrowser&>(browser.GetControlImp());
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : imp.GetView()->findChildren<QLineEdit*>()) {
        if (candidate->isVisible()) {
            editor = candidate;
        }
    }
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromStdString(text));
    browser.CloseEditSession();
    QCoreApplication::sendPostedEvents();
}
