// A test fixture whose one T (an X server, SDL's dummy video) lives for the whole suite:
// made before its first test, gone after its last.
#pragma once

#include <gtest/gtest.h>

#include <memory>

template <typename T>
class SuiteFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { suite_.reset(new T()); }
    static void TearDownTestSuite() { suite_.reset(); }
    static T& suite() { return *suite_; }

private:
    static inline std::unique_ptr<T> suite_;
};
