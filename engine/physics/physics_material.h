#pragma once

// Colliders take their surface from the content's physics material.
#include "engine/content/physics_material.h"
