#include <vexomodel_testing/childlist_test_models.h>
#include <gtest/gtest.h>
