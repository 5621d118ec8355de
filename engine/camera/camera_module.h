#pragma once
// engine/camera: the rendering camera, virtual cameras and the controller that blends between them.
//
//   Camera            fieldOfView, nearClip, farClip, orthographic, orthographicSize, backgroundColor
//     ScreenPointToRay(screenPixels, screenSize)     ray from the camera through a screen point
//     WorldToScreenPoint(world, screenSize)          pixels (origin bottom-left) and depth along the view
//     ViewMatrix() / ProjectionMatrix(aspect)        engine convention: left-handed, +z forward, depth 0..1
//     ViewMatrixGL() / ProjectionMatrixGL(aspect)    OpenGL convention: eye looks down -z, depth -1..1
//     ViewProjectionGL(aspect)                       the two above in one; front faces need glFrontFace(GL_CW)
//     Main(world)                                    the camera tagged "MainCamera", else the first enabled
//   VirtualCamera     follow, lookAt, followOffset, fieldOfView, priority
//     State()                                        the pose it asks of the camera now
//     Live(world)                                    highest priority, the most recently enabled among equals
//   CameraBlender     defaultBlendTime (2 s; 0 cuts)
//     IsBlending() / LiveCamera()                    blends on game time in LateUpdate, eased in and out
//   CameraPose        position, rotation, fieldOfView
//     LookRotation(direction, up)                    rotation with forward along direction
//     Mix(from, to, t)                               straight for position and lens, shorter arc for rotation
//   Ray               origin, unit direction, GetPoint(distance)

#include "engine/camera/camera.h"
#include "engine/camera/camera_blender.h"
#include "engine/camera/camera_pose.h"
#include "engine/camera/ray.h"
#include "engine/camera/virtual_camera.h"
