// The one screen mode there is: 640 by 480 pixels.
#pragma once

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
