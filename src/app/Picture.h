#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// The program's own pictures, sharp at any device pixel ratio and described for
// screen readers. Every picture is built in twice, "name.png" and "name@2x.png" (the
// same drawing with twice the pixels); pages name them by their relative names as in
// "images/radardiag.png" (a Windows separator is accepted too).

// The picture for a screen of the given device pixel ratio, at the logical size of its
// 1x drawing: the 1x drawing at ratios up to 1, the 2x drawing (reduced smoothly to
// the screen's own pixels at ratios between 1 and 2) above. A picture that is not
// built in gives a null pixmap.
QPixmap picture(const QString& relative, qreal devicePixelRatio);

// What the picture shows, in words for a screen reader; empty for a name that is no
// picture of the program's.
QString pictureDescription(const QString& relative);

// A label that shows one of the pictures at its screen's device pixel ratio, draws it
// again when the window moves to a screen of another ratio, and carries the picture's
// description as its accessible name.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget* parent = nullptr);
    explicit PictureLabel(const QString& relative, QWidget* parent = nullptr);

    void setPicture(const QString& relative);
    QString pictureName() const { return name_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The ratio the picture is drawn for: the label's own devicePixelRatioF().
    virtual qreal pictureRatio() const;

private:
    void reload();

    QString name_;
    qreal shownRatio_ = 0.0;
};
