Linie
a
b
a * b
a
1
2
1
b
0
1
0.5
1
