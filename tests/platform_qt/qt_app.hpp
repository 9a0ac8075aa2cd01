/*
 * SetUp creates a QApplication unless one already exists, giving it static argc and argv because
 * Qt keeps referring to them; TearDown destroys only the one made here.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

// One application object for the whole test program.
class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_platform_qt";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
