#pragma once
// The store stand-in's purchase dialog: a modal panel over every canvas, kept across scene loads, naming the
// product, its kind and its price, with Buy, Cancel and Fail. Internal to the stand-in.
#include <functional>

#include "sdk/store/Purchasing.h"

namespace sdk {

class PurchaseDialog {
public:
    PurchaseDialog() = delete;

    enum class Choice { Buy, Cancel, Fail };

    /// Shows the dialog; `onChoice` runs once, with the button pressed, after the dialog is gone.
    static void Open(const Product& product, std::function<void(Choice)> onChoice);
};

}  // namespace sdk
