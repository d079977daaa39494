#include "engine/cvns.h"
