// The boxes without children. Their default texts are in the language that is current when they are made.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/object_array.h"
#include "model/boxes/window.h"

namespace murvel {

// The period, the remaining time and the request to decide.
class QIVHeaderWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVHeaderWindow")
    QIVHeaderWindow();

    bool showPeriods = true;
    bool showNumPeriods = true;
    std::string periodText;
    std::string periodOfText;
    std::string practicePeriodPrefix;
    bool showTime = true;
    std::string timeStr;
    std::string pleaseDecideText;

    void Serialize(CVersionArchive& archive) override;
};

class QIVHelpWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVHelpWindow")
    QIVHelpWindow();

    std::string label;
    InsertText help;

    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;
};

class QIVMessageWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVMessageWindow")
    QIVMessageWindow();

    std::string initialMessage;

    void Serialize(CVersionArchive& archive) override;
};

// A button that opens the calculator.
class QIVButtonWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVButtonWindow")
    QIVButtonWindow();

    // Stored, but without meaning.
    std::int32_t reserved = 0;

    void Serialize(CVersionArchive& archive) override;
};

// Has a place in the stored multimedia box, but holds nothing.
class QIVMultimediaContent : public QIVObject {
public:
    MURVEL_PERSISTENT("QIVMultimediaContent")
};

// A picture, sound or video.
class QIVMultimediaWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVMultimediaWindow")

    InsertText url;
    // Stored only while the URL is empty.
    OwnedPtr<QIVMultimediaContent> content;
    ExpressionText startAfter;
    ExpressionText volume;
    bool doRepeat = false;
    bool maintainAspectRatio = false;
    bool enlargeToFit = false;
    bool shrinkToFit = false;
    bool allowUserControl = false;
    bool rewind = false;

    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
