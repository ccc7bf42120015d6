#pragma once

class HalverdApp;
class PageFrm;
class QWidget;

// Builds the page numbered `number` (a number of Pages) in `parent`; null for
// a number that is no page. The window builds every page it moves to
// through this, in the order the page-order table gives.
PageFrm* makePage(int number, QWidget* parent, HalverdApp& controller);
