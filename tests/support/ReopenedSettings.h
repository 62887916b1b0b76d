#pragma once

#include "support/ScratchFolder.h"
#include "config/FreeBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// bsc.ini written and read again, as the program does between two sessions.
class ReopenedSettingsTest : public testing::Test {
protected:
    void open() {
        store_ = std::make_unique<config::TFreeBase>();
        store_->SetFileName((folder_.path() / "bsc.ini").string());
        store_->SetOpenFlag(config::TFBOpenFlag::CreateNotExists);
        ASSERT_TRUE(store_->Open());
    }
    void reopen() {
        store_->Close();
        ASSERT_EQ(store_->LastError(), 0);
        open();
    }

    ScratchFolder folder_;
    std::unique_ptr<config::TFreeBase> store_;
};

}  // namespace testsupport
