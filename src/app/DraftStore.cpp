/*
 * Keeps drafts as files in one folder and turns file errors into return values, so that callers
 * get a message or an empty result instead of an exception. Saving derives the file name from the
 * kind of run and the station's location, scanning finds the files again by their extension, and
 * reading or removing takes the path that those two hand out. Apart from the folder's path no
 * state is held, so each call works on the files as they are at that moment.
 */
#include "app/DraftStore.h"

#include "app/PathQt.h"
#include "app/UiText.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace halverd;

namespace {

QString draftName(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

}  // namespace

DraftStore::Scan DraftStore::scan() const
{
    Scan out;
    if (!enabled())
        return out;
    const QDir dir(folder_);
    const auto files = dir.entryInfoList(
        {QStringLiteral("*") + QString::fromLatin1(draft::kExtension.data(), qsizetype(draft::kExtension.size()))},
        QDir::Files);
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        // The try block stands inside the loop so that one unreadable draft does not end the scan
        // for the others.
        try {
            const std::string text = readWholeFile(pathqt::toPath(file), "draft");
            out.drafts.append(
                Entry{file, draft::readSummary(text, uitext::toLocal(draftName(file))), info.lastModified()});
        } catch (const std::exception& e) {
            const QString aside =
                file + QString::fromLatin1(draft::kDamagedExtension.data(), qsizetype(draft::kDamagedExtension.size()));
            // QFile::rename does not overwrite, so a file set aside earlier under the same name
            // has to go first.
            QFile::remove(aside);
            const bool moved = QFile::rename(file, aside);
            out.damaged << QStringLiteral("The unfinished station in \"%1\" cannot be read and %2:\n%3")
                               .arg(draftName(file),
                                    moved ? QStringLiteral("was set aside as \"%1\"").arg(draftName(aside))
                                          : QStringLiteral("could not be set aside"),
                                    uitext::fromLocal(e.what()));
        }
    }
    std::sort(out.drafts.begin(), out.drafts.end(),
              [](const Entry& a, const Entry& b) { return a.changed > b.changed; });
    return out;
}

QString DraftStore::save(const WizState& state, draft::Kind kind) const
{
    // The location is part of the file name, so a run without one has nothing to be saved under.
    if (!enabled() || state.vars.fileloc.empty())
        return {};
    const QString file = QDir(folder_).filePath(QString::fromStdString(draft::fileName(kind, state.vars.fileloc)));
    try {
        QDir().mkpath(folder_);
        writeTextFile(pathqt::toPath(file), draft::draftLines(state, kind));
    } catch (const std::exception&) {
        // A full disk or a read-only data folder: the run goes on without
        // its draft, which the next page left writes again.
        return {};
    }
    return file;
}

// Unlike `scan`, a failure here leaves the file where it is. `error` may be null and is left
// untouched on success.
std::optional<draft::Draft> DraftStore::read(const QString& file, const WizState& base, QString* error) const
{
    try {
        const std::string text = readWholeFile(pathqt::toPath(file), "draft");
        return draft::readDraft(text, uitext::toLocal(draftName(file)), base);
    } catch (const std::exception& e) {
        if (error)
            *error = uitext::fromLocal(e.what());
        return std::nullopt;
    }
}

void DraftStore::remove(const QString& file)
{
    // `save` returns an empty path when it wrote nothing, and that result can be passed on here as
    // it is.
    if (!file.isEmpty())
        QFile::remove(file);
}
