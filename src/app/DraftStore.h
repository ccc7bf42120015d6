#pragma once

#include "programs/StationDraft.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The drafts of unfinished stations in the user's data folder ("drafts"),
// one per station location and kind of run. The window saves the run's draft
// whenever a page is left, the Start page offers the drafts found at start,
// and a successful "Finish" removes the run's draft. Every write replaces the
// file atomically, so a draft is whole or the one before it, whatever ends
// the program.
class DraftStore {
public:
    // A draft found in the folder, as the Start page offers it.
    struct Entry {
        QString file;  // the draft file
        halverd::draft::Summary summary;
        QDateTime changed;  // when it was last written
    };
    // What a scan of the folder found: the drafts, newest first, and one
    // message per damaged draft, which has been set aside (renamed with
    // ".damaged", so that it is reported once and never read again).
    struct Scan {
        QList<Entry> drafts;
        QStringList damaged;
    };

    // `folder` empty: no drafts are kept (tests that do not look at them).
    explicit DraftStore(QString folder = {}) : folder_(std::move(folder)) {}
    void setFolder(const QString& folder) { folder_ = folder; }
    QString folder() const { return folder_; }
    bool enabled() const { return !folder_.isEmpty(); }

    Scan scan() const;

    // Writes the draft of the run and returns its file ("" when drafts are
    // not kept or it could not be written: the run goes on, and the next
    // page left tries again).
    QString save(const halverd::WizState& state, halverd::draft::Kind kind) const;

    // Reads a draft onto `base`; the error message when it cannot be read.
    std::optional<halverd::draft::Draft> read(const QString& file, const halverd::WizState& base,
                                              QString* error = nullptr) const;

    static void remove(const QString& file);

private:
    QString folder_;
};
