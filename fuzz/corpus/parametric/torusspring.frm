Torus-fjeder
(1 - 0.5 * cos(v)) * cos(u)
(1 - 0.5 * cos(v)) * sin(u)
0.5 * (sin(v) + 1.5 * u / 3.14)
u
0
6.28
0.314
v
0
6.28
0.314
0
