<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:ns="urn:ns">
 <gml:featureMember><ns:p><gml:Point><gml:pos>100000000 -100000000 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>1e8 -1E8 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>1e15 5 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>-1e15 5 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>5 1e308 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>inf 5 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>5 -INF 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>5 nan 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>1e999 5 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000 5 5</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Point><gml:pos>12.5 7.25 1e308</gml:pos></gml:Point></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:LineString><gml:posList>0 0 1 1e308 1 2 3 3 4 5 6 7</gml:posList></gml:LineString></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:LineString><gml:posList>0 0 1 -inf 2 2</gml:posList></gml:LineString></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:Polygon><gml:exterior><gml:LinearRing><gml:posList>0 0 0 10 0 0 NaN 5 0 10 10 0 0 0 0</gml:posList></gml:LinearRing></gml:exterior>
  <gml:interior><gml:LinearRing><gml:posList>1 1 0 1e300 2 0 2 2 0 1 1 0</gml:posList></gml:LinearRing></gml:interior></gml:Polygon></ns:p></gml:featureMember>
 <gml:featureMember><ns:p><gml:LineString><gml:coordinates>0,0,1 1e308,1,2 3,3,4 +5,6,7 0x10,1,1</gml:coordinates></gml:LineString></ns:p></gml:featureMember>
</gml:FeatureCollection>
