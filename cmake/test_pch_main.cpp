// Carries the precompiled header that every test program reuses; its main
// comes from gtest_main.
