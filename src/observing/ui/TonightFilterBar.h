#pragma once

#include "observing/TonightList.h"

#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QToolButton;

// What the Tonight list asks of an object, as controls: the minimum
// altitude and time, how dark, moonless, a magnitude limit, the kinds and
// the constellation. Each change is reported at once.
class TTonightFilterBar : public QWidget {
public:
    explicit TTonightFilterBar(QWidget* parent = nullptr);

    // Every kind when all are ticked or none (see AnyKind).
    observing::TTonightCriteria Criteria() const;
    // False when the user unticked every kind: nothing is to be listed.
    bool AnyKind() const;
    void SetCriteria(const observing::TTonightCriteria& criteria);
    // The magnitude limit's value, kept while the limit is off.
    double MagnitudeValue() const;
    void SetMagnitudeValue(double magnitude);
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void changed();

    QSpinBox* altitude_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QComboBox* darkness_ = nullptr;
    QCheckBox* moonless_ = nullptr;
    QCheckBox* magnitudeOn_ = nullptr;
    QDoubleSpinBox* magnitude_ = nullptr;
    QToolButton* kindsButton_ = nullptr;
    // The kinds' switches; "Planets and the Moon" stands for both.
    std::map<QAction*, std::vector<observing::TTonightKind>> kinds_;
    QComboBox* constellation_ = nullptr;
    std::function<void()> onChange_;
    bool setting_ = false;
};
