/*
 * Turns help page files into screens that can be made by name. Registration loads the resources,
 * tries the numbered files, parses those that open and gives the screen factory a maker for each
 * good page. One bad file costs only its own page.
 */
#include "shell/HelpPage.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ScreenFactory.h"
#include "shell/GameHelpPageViewController.h"
#include "shell/ShellResources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

std::optional<HelpPage> HelpPage::parse(const std::string& json, std::string& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (document.isNull()) {
        error = "not JSON: " + parseError.errorString().toStdString();
        return std::nullopt;
    }
    // For JSON that is not an object this yields an empty object, and the check below then refuses
    // it.
    const QJsonObject object = document.object();
    if (!document.isObject() || !object.value("title").isString() || !object.value("picture").isString() ||
        !object.value("text").isArray()) {
        error = "a page needs the strings \"title\" and \"picture\" and the array \"text\"";
        return std::nullopt;
    }
    HelpPage page{
        object.value("title").toString().toStdString(), object.value("picture").toString().toStdString(), {}};
    for (const QJsonValue& paragraph : object.value("text").toArray()) {
        if (!paragraph.isString()) {
            error = "\"text\" holds something other than a string";
            // One bad paragraph refuses the whole page, including paragraphs already collected.
            return std::nullopt;
        }
        page.paragraphs.push_back(paragraph.toString().toStdString());
    }
    return page;
}

void registerShippedHelpPages() {
    // Must come first, since the ":/help/" paths are looked up in the resources.
    loadShellResources();
    for (int i = 1; i <= 100; ++i) {
        const std::string identifier = "HELP_PAGE_" + std::to_string(i);
        QFile file(QString(":/help/%1.json").arg(QString::fromStdString(identifier)));
        if (!file.open(QIODevice::ReadOnly)) {
            // Numbers may have gaps, so the search goes on.
            continue;
        }
        std::string error;
        const auto page = HelpPage::parse(file.readAll().toStdString(), error);
        if (!page) {
            foundation::logLine("HelpPage:: " + identifier + " left out: " + error);
            continue;
        }
        // The maker keeps its own copy of the page, because the parsed one ends with this pass.
        ui::ScreenFactory::shared().registerScreen(
            "GameHelp", [page = *page] { return std::make_shared<GameHelpPageViewController>(page); },
            identifier);
    }
}
