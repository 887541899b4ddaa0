#include "platform/qt/CQtFileChooser.h"

#include "platform/framework/IEventLoop.h"
#include "platform/system/services/IAlertService.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace
{
const QString kDialogName = QStringLiteral("qvFileDialog");

QString FromPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::filesystem::path ToPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

QStringList NameFilters(const std::vector<SFileType>& types)
{
    QStringList filters;
    for (const SFileType& type : types) {
        filters << QStringLiteral("%1 (*.%2)")
                       .arg(QString::fromStdString(type.name), QString::fromStdString(type.extension));
    }
    return filters;
}

// The prompt on a line of its own above the dialog's rows, where the old file dialogs showed
// their message. As the label of the folder pop-up it widened the column of labels below it
// and squeezed the file-name field.
void ShowPrompt(QFileDialog& dialog, const QString& prompt)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) {
        dialog.setLabelText(QFileDialog::LookIn, prompt);
        return;
    }
    struct SPlaced
    {
        QLayoutItem* item = nullptr;
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
    };
    std::vector<SPlaced> placed;
    int columnCount = 1;
    while (grid->count() > 0) {
        SPlaced p;
        grid->getItemPosition(0, &p.row, &p.column, &p.rows, &p.columns);
        p.item = grid->takeAt(0);
        columnCount = std::max(columnCount, p.column + p.columns);
        placed.push_back(p);
    }
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("qvFileDialogPrompt"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, columnCount);
    for (const SPlaced& p : placed) {
        grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns);
    }
}

void PrepareDialog(QFileDialog& dialog, const std::string& prompt, const std::vector<SFileType>& types)
{
    dialog.setObjectName(kDialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QString::fromStdString(prompt));
    ShowPrompt(dialog, QString::fromStdString(prompt));
    if (!types.empty()) {
        dialog.setNameFilters(NameFilters(types));
    }
}

// The folder the dialog shows first; one that is not there leaves the dialog's own choice.
void ShowFolder(QFileDialog& dialog, const std::filesystem::path& folder)
{
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) {
        dialog.setDirectory(FromPath(folder));
    }
}

// Shows the dialog and turns the event loop until it is answered; the file chosen, or
// nothing when the user cancelled or the loop ran out.
std::optional<std::filesystem::path> RunDialog(QFileDialog& dialog)
{
    bool finished = false;
    QMetaObject::Connection connection =
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { finished = true; });
    // show, not open: open would make the dialog modal to a parent it does not have, which
    // blocks no other window.
    dialog.show();
    EventLoop::Get().RunModal([&finished] { return finished; });
    QObject::disconnect(connection);
    dialog.hide();
    const QStringList files = dialog.selectedFiles();
    if (!finished || dialog.result() != QDialog::Accepted || files.isEmpty() || files.front().isEmpty()) {
        return std::nullopt;
    }
    return ToPath(files.front());
}

} // namespace

std::optional<std::filesystem::path> CQtFileChooser::ChooseFileToOpen(const std::string& prompt,
                                                                      const std::vector<SFileType>& types)
{
    return ChooseFileToOpenIn(prompt, types, {});
}

std::optional<std::filesystem::path> CQtFileChooser::ChooseFileToOpenIn(const std::string& prompt,
                                                                        const std::vector<SFileType>& types,
                                                                        const std::filesystem::path& folder)
{
    QFileDialog dialog;
    PrepareDialog(dialog, prompt, types);
    ShowFolder(dialog, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    std::optional<std::filesystem::path> chosen = RunDialog(dialog);
    RecordFileChoice(false, prompt, "", types, chosen ? &*chosen : nullptr);
    return chosen;
}

std::optional<SSaveChoice> CQtFileChooser::ChooseFileToSave(const std::string& prompt, const std::string& defaultName,
                                                            const std::vector<SFileType>& formats)
{
    return ChooseFileToSaveIn(prompt, defaultName, formats, {});
}

std::optional<SSaveChoice> CQtFileChooser::ChooseFileToSaveIn(const std::string& prompt, const std::string& defaultName,
                                                              const std::vector<SFileType>& formats,
                                                              const std::filesystem::path& folder)
{
    QFileDialog dialog;
    PrepareDialog(dialog, prompt, formats);
    ShowFolder(dialog, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own question would run a modal loop of its own, which no test script can answer.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(formats);
    auto suffixOf = [&formats, &filters](const QString& filter) {
        const qsizetype index = filters.indexOf(filter);
        return index < 0 ? QString() : QString::fromStdString(formats[std::size_t(index)].extension);
    };
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters.front());
        dialog.setDefaultSuffix(suffixOf(filters.front()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    }
    dialog.selectFile(QString::fromStdString(defaultName));

    std::optional<std::filesystem::path> chosen;
    while ((chosen = RunDialog(dialog))) {
        std::error_code error;
        if (!std::filesystem::exists(*chosen, error)) {
            break;
        }
        const std::string name = chosen->filename().string();
        // Qt's own words, so that its translations say them in the program's language.
        if (AlertService::Get().AskWithButtons(QFileDialog::tr("Save As").toStdString(),
                                               QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                                   .arg(QString::fromStdString(name))
                                                   .toStdString(),
                                               QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(),
                                               QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString())) {
            break;
        }
    }
    const qsizetype filterIndex = filters.indexOf(dialog.selectedNameFilter());
    const int formatIndex = filterIndex < 0 ? 0 : int(filterIndex);
    RecordFileChoice(true, prompt, defaultName, formats, chosen ? &*chosen : nullptr);
    if (!chosen) {
        return std::nullopt;
    }
    return SSaveChoice{*chosen, formatIndex};
}

void CQtFileChooser::AnswerDialog(const std::filesystem::path& file, int filterIndex)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(top);
        if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != kDialogName) {
            continue;
        }
        if (file.empty()) {
            dialog->reject();
            return;
        }
        const QStringList filters = dialog->nameFilters();
        if (filterIndex >= 0 && filterIndex < filters.size()) {
            dialog->selectNameFilter(filters[filterIndex]);
            // Picking a filter by hand tells the dialog's listeners; selecting it in code does not.
            emit dialog->filterSelected(filters[filterIndex]);
        }
        dialog->setDirectory(FromPath(file.parent_path()));
        // As the user types it: selecting a file in code leaves the name field alone while
        // it has the keyboard focus.
        if (auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            nameField->setText(FromPath(file.filename()));
        } else {
            dialog->selectFile(FromPath(file.filename()));
        }
        // As the dialog's own Save or Open button does (the file dialog's checks included).
        static_cast<QDialog*>(dialog)->accept();
        return;
    }
}
