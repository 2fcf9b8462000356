<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p gml:id="p.1"><ogr:geometryProperty><gml:Point><gml:pos>nan 6200000</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>1</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p gml:id="p.2"><ogr:geometryProperty><gml:Point><gml:coordinates>inf,6200000</gml:coordinates></gml:Point></ogr:geometryProperty><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p gml:id="p.3"><ogr:geometryProperty><gml:Point><gml:pos>0 6200000</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>3</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>NaN INF</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>4</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>1e999 -inf</gml:pos></gml:Point></ogr:geometryProperty><ogr:n>5</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:l><ogr:geometryProperty><gml:LineString><gml:posList>500000 6200000 nan 6200010 1e999 6200020 500030 -infinity 500040 6200040</gml:posList></gml:LineString></ogr:geometryProperty></ogr:l></gml:featureMember>
  <gml:featureMember><ogr:l><ogr:geometryProperty><gml:LineString><gml:coordinates>500000,6200000 nan,6200010 500020,inf 500030,6200030</gml:coordinates></gml:LineString></ogr:geometryProperty></ogr:l></gml:featureMember>
</ogr:FeatureCollection>
